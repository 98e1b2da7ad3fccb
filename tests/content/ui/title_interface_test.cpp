/*
 * Checks the title screen without rendering a frame: the picture atlas by its pixels, the layout
 * by computed screen rectangles, and the credits by their text. The atlas test walks the sprites
 * region by region, then compares the logo with the two pictures laid over it, and at last hands
 * the finished atlas to a texture library. The layout test builds one tree of nodes, switches the
 * hidden panels on and then changes only the canvas size, so the same nodes are measured for each
 * screen. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/title_art.h"
#include "content/ui/title_layout.h"
#include "engine/core/world.h"
#include "engine/render/texture_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace Velorin::Kivuto;

namespace {

TEST(TitleArt, EveryPictureIsDrawnAndFitsOnePage) {
    const auto atlas = buildTitleAtlas();
    ASSERT_TRUE(atlas->built());  // a picture more must not push the page over its size
    // The loop runs up to Count, so a picture added to the enum is checked without a change here.
    for (int i = 0; i < static_cast<int>(TitleSprite::Count); ++i) {
        const auto s = static_cast<TitleSprite>(i);
        SCOPED_TRACE(titleSpriteName(s));
        const engine::AtlasRegion* r = atlas->find(titleSpriteName(s));
        ASSERT_NE(r, nullptr);
        const engine::RgbaImage& page = atlas->image();
        // Reads alpha relative to the region: rect.x and rect.y are its corner in the page, rect.z
        // and rect.w its width and height in pixels.
        auto alpha = [&](int x, int y) { return page.at(r->rect.x + x, r->rect.y + y).a; };
        int seen = 0, looked = 0, edge = 0;
        // Looks at every second pixel both ways, about a quarter of the area. A 100 x 100 picture
        // gives 2500 samples, and more than 100 of them must have an alpha above 60.
        for (int y = 0; y < r->rect.w; y += 2)
            for (int x = 0; x < r->rect.z; x += 2, ++looked)
                if (alpha(x, y) > 60) ++seen;
        // All four border lines count. Soft pixels up to alpha 200 may touch the border, solid
        // ones may not.
        for (int x = 0; x < r->rect.z; ++x) edge += (alpha(x, 0) > 200) + (alpha(x, r->rect.w - 1) > 200);
        for (int y = 0; y < r->rect.w; ++y) edge += (alpha(0, y) > 200) + (alpha(r->rect.z - 1, y) > 200);
        EXPECT_GT(seen, looked / 25);
        EXPECT_EQ(edge, 0);  // nothing cut at the picture's edge
    }
    // The flash and the glow cover the letters they lie over.
    const engine::AtlasRegion* letters = atlas->find(titleSpriteName(TitleSprite::Logo));
    const engine::AtlasRegion* white = atlas->find(titleSpriteName(TitleSprite::LogoWhite));
    const engine::AtlasRegion* glow = atlas->find(titleSpriteName(TitleSprite::LogoWhiteBlur));
    // With equal sizes one offset means the same spot in all three regions. The loop below needs
    // this, as it takes its limits from the letters alone.
    ASSERT_EQ(letters->size(), white->size());
    ASSERT_EQ(letters->size(), glow->size());
    const engine::RgbaImage& page = atlas->image();
    int uncovered = 0, solid = 0;
    for (int y = 0; y < letters->rect.w; y += 3)
        for (int x = 0; x < letters->rect.z; x += 3)
            if (page.at(letters->rect.x + x, letters->rect.y + y).a == 255) {
                ++solid;
                if (page.at(white->rect.x + x, white->rect.y + y).a < 200 || page.at(glow->rect.x + x, glow->rect.y + y).a < 100)
                    ++uncovered;
            }
    // Gives the ratio below enough samples to mean something. With 1001 solid ones the limit is
    // 20, so at most 19 may lie uncovered.
    EXPECT_GT(solid, 1000);
    EXPECT_LT(uncovered, solid / 50);
    engine::TextureLibrary lib;
    lib.addAtlas(kTitleAtlas, atlas);
    registerTitleArt(lib);  // a second scene keeps the atlas there is
    // Compares the pointers, so a newly built atlas with the same pixels would fail too.
    EXPECT_EQ(lib.atlas(kTitleAtlas), atlas);
    EXPECT_TRUE(lib.sprite(titleSprite(TitleSprite::Logo)));
}

TEST(TitleLayout, ControlsStayOnScreenAndDialogsFitFromTabletToLongPhone) {
    engine::World world;
    TitleLayout ui = buildTitleLayout(world.sceneRoot());
    ASSERT_NE(ui.start, nullptr);
    for (const ToggleLayout& t : ui.toggles) ASSERT_TRUE(t.root && t.button && t.handle && t.lit && t.textOn && t.textOff);
    // Shown for the measurement; the layout hides them.
    for (const char* p : {"SubPanelSettings", "SubPanelSettings/DialogCredit", "SubPanelLine", "SubPanelReviewRequest",
                          "GrownUpGate", "CanvasCommonDialog/CommonDialog"})
        ui.root->find(p)->setActive(true);
    const char* controls[] = {"Header/Settings", "Header/LINE", "Bottom/MoreApps", "TitleLogo", "TouchToStart",
                              "SubPanelSettings/DialogSettings", "SubPanelSettings/DialogCredit", "SubPanelLine/DialogLine",
                              "SubPanelReviewRequest/Dialog", "GrownUpGate/Dialog", "CanvasCommonDialog/CommonDialog/Frame",
                              "CanvasATTDialog/ATTDialog/Frame2"};
    for (glm::vec2 screen : {glm::vec2{1024, 768}, glm::vec2{1334, 750}, glm::vec2{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // Nothing but the size changes between rounds, so the rectangles must follow from it
        // without a world frame.
        ui.canvas->setScreenSize(screen);
        for (const char* c : controls) {
            const engine::Rect r = engine::RectTransform::of(ui.root->find(c))->computeScreenRect();
            // Half a pixel of slack takes up float rounding: on the 1024 wide screen a right edge
            // at 1024.4 passes and one at 1024.6 fails.
            EXPECT_GE(r.min.x, -0.5f) << c;
            EXPECT_GE(r.min.y, -0.5f) << c;
            EXPECT_LE(r.max().x, screen.x + 0.5f) << c;
            EXPECT_LE(r.max().y, screen.y + 0.5f) << c;
        }
        // The gate's keys are big enough for a grown-up's finger and do not overlap.
        for (int d = 0; d < 10; ++d) {
            const engine::Rect a = ui.gate.digits[d]->rectTransform()->computeScreenRect();
            // Dividing by the scale factor turns pixels back into canvas units, so one limit holds
            // for each screen. At a factor of 1.5 a key has to be 165 pixels wide.
            EXPECT_GE(a.size.x / ui.canvas->scaleFactor(), 110.0f);
            // Starting at d + 1 takes each pair once, 45 for ten keys. The comparisons are strict,
            // so keys may share an edge.
            for (int e = d + 1; e < 10; ++e) {
                const engine::Rect b = ui.gate.digits[e]->rectTransform()->computeScreenRect();
                EXPECT_FALSE(a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y)
                    << d << " and " << e;
            }
        }
    }
}

TEST(TitleLayout, TheCreditsNameEveryLibraryAndTheFontWithTheirLicences) {
    const std::string credits = kCreditsText;
    // Each part is looked for by itself and with exact case: the credits may be reordered freely,
    // but a changed spelling has to be changed here too.
    for (const char* part : {"SDL2", "zlib License", "OpenAL Soft", "LGPL", "Mesa", "MIT License", "nlohmann/json", "GLM",
                             "stb", "libcurl", "curl License", "GoogleTest", "BSD 3-Clause", "Google Benchmark",
                             "Apache License 2.0", "IPA P Gothic", "IPA Font License Agreement v1.0"})
        EXPECT_NE(credits.find(part), std::string::npos) << part;
}

}  // namespace
