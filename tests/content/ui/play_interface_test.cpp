/*
 * Checks the play screen in two halves: the pictures, by scanning atlas pixels, and the layout, by
 * building its node tree and measuring it. The geometry test sets the canvas to several screen
 * sizes and reads each control's rectangle in pixels after every change. The last test confirms
 * that the pointers the layout hands out are filled and that the pool of tap bursts is complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/play_interface_art.h"
#include "content/ui/play_interface_layout.h"
#include "engine/core/world.h"
#include "engine/render/texture_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effect.h"
#include "presentation/tap_effects.h"

using namespace Velorin::Kivuto;

namespace {

TEST(PlayInterfaceArt, EveryPictureIsDrawnAndPacked) {
    const auto atlas = buildPlayInterfaceAtlas();
    ASSERT_TRUE(atlas->built());
    for (int i = 0; i < static_cast<int>(PlaySprite::Count); ++i) {
        const auto s = static_cast<PlaySprite>(i);
        SCOPED_TRACE(playSpriteName(s));
        const engine::AtlasRegion* r = atlas->find(playSpriteName(s));
        ASSERT_NE(r, nullptr);
        // Something is drawn, and the picture does not run into its edges (no cut shapes).
        int opaque = 0, edge = 0;
        for (int y = 0; y < r->rect.w; ++y)
            for (int x = 0; x < r->rect.z; ++x) {
                const int a = atlas->image().at(r->rect.x + x, r->rect.y + y).a;
                // Half-clear pixels do not count as drawn, and on the border only nearly solid
                // ones, above 200, count as a cut shape.
                if (a > 128) ++opaque;
                const bool border = x == 0 || y == 0 || x == r->rect.z - 1 || y == r->rect.w - 1;
                if (border && a > 200) ++edge;
            }
        EXPECT_GT(opaque, r->rect.z * r->rect.w / 20);
        // The gauge face is the one picture allowed to reach its edges.
        if (s != PlaySprite::GaugeFace) EXPECT_EQ(edge, 0);
    }
    engine::TextureLibrary lib;
    registerPlayInterfaceArt(lib);
    registerPlayInterfaceArt(lib);  // a second scene keeps the first atlas
    EXPECT_TRUE(lib.sprite(playSprite(PlaySprite::Accel)));
}

// The name is kept beside the rectangle only so that a failure can say which control is at fault.
struct Control {
    std::string name;
    engine::Rect rect;
};

// The screen rectangles of every control that takes a press.
std::vector<Control> controlsOn(glm::vec2 screen, PlayInterfaceLayout& ui) {
    // Must come before the rectangles are read, since they are worked out for the canvas's current
    // screen size.
    ui.canvas->setScreenSize(screen);
    std::vector<Control> out;
    // These must match the node names in the layout, as the search goes by name through the whole
    // tree.
    const char* names[] = {"BtnReturn", "BtnVibrate", "BtnZoomIn",  "BtnZoomOut",   "BtnCameraForward",
                           "BtnCameraBack", "JoystickOrbit", "BtnBrake", "BtnAccel", "SpeedGauge"};
    for (const char* n : names) {
        engine::Node* node = ui.root->findDeep(n);
        EXPECT_NE(node, nullptr) << n;
        // A missing control is reported above and left out here, so the others are still measured.
        if (node) out.push_back({n, engine::RectTransform::of(node)->computeScreenRect()});
    }
    return out;
}

TEST(PlayInterfaceLayout, BigControlsStayOnScreenAndApartFromPhoneToTablet) {
    engine::World world;
    // One layout serves all the screens and is only resized, so it must also adapt correctly when
    // the size changes after building.
    PlayInterfaceLayout ui = buildPlayInterfaceLayout(world.sceneRoot());
    // From 4:3, the narrowest, where controls crowd sideways, through 16:9 to about 2.17:1 and
    // 2.06:1.
    const glm::vec2 screens[] = {{1024, 768}, {1280, 720}, {2436, 1125}, {2960, 1440}};
    for (glm::vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        const auto controls = controlsOn(screen, ui);
        // Pixels per layout unit, read after controlsOn has set the screen size. At a factor of
        // 0.5 the 110 units below become 55 pixels, and the half pixel of slack lets 54.5 pass.
        const float unit = ui.canvas->scaleFactor();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect& a = controls[i].rect;
            EXPECT_GE(a.min.x, 0.0f) << controls[i].name;
            EXPECT_GE(a.min.y, 0.0f) << controls[i].name;
            EXPECT_LE(a.max().x, screen.x) << controls[i].name;
            EXPECT_LE(a.max().y, screen.y) << controls[i].name;
            // Sized for a small child's finger: at least 110 layout units across.
            if (controls[i].name != "SpeedGauge") EXPECT_GE(std::min(a.size.x, a.size.y), 110.0f * unit - 0.5f);
            // Starting at i + 1 compares each pair once and never a control with itself: 45 pairs
            // for 10 controls.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const engine::Rect& b = controls[j].rect;
                // Two rectangles overlap only if their spans cross on both axes. The comparisons
                // are strict, so controls that merely touch are allowed.
                const bool overlap = a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
                                     b.min.y < a.max().y;
                EXPECT_FALSE(overlap) << controls[i].name << " and " << controls[j].name;
            }
        }
    }
}

TEST(PlayInterfaceLayout, PartsTheControllerNeedsAreThere) {
    engine::World world;
    PlayInterfaceLayout ui = buildPlayInterfaceLayout(world.sceneRoot());
    // Stops the test here if null, because the next line goes through this pointer.
    ASSERT_NE(ui.subPanelReturn, nullptr);
    EXPECT_NE(ui.subPanelReturn->node()->find("Dialog"), nullptr);
    // The members point to different types; casting them to const void* lets one list and one loop
    // cover them all.
    for (const void* p : {(const void*)ui.Bottom, (const void*)ui.touchHandlingPanel, (const void*)ui.speedPointer,
                          (const void*)ui.cameraJoystick, (const void*)ui.cameraJoystickParent, (const void*)ui.accel,
                          (const void*)ui.brake, (const void*)ui.zoomIn, (const void*)ui.zoomOut,
                          (const void*)ui.joystick, (const void*)ui.touchPanel, (const void*)ui.yes,
                          (const void*)ui.no, (const void*)ui.returnButton, (const void*)ui.vibrate,
                          (const void*)ui.cameraForward, (const void*)ui.cameraBack})
        EXPECT_NE(p, nullptr);
    // The railway's touch area lies under every control, and the bursts take no touches.
    EXPECT_EQ(ui.touchHandlingPanel->node()->siblingIndex(), 0);
    ASSERT_NE(ui.tapEffects, nullptr);
    // Checked before the loop below, which would pass without testing anything if the pool were
    // empty.
    EXPECT_EQ(ui.tapEffects->tapEffects.size(), static_cast<std::size_t>(kTapEffectPool));
    // The bursts get one frame of zero length before their parts are examined.
    world.frame(0.0f);
    for (TapEffect* fx : ui.tapEffects->tapEffects) {
        ASSERT_NE(fx, nullptr);
        EXPECT_NE(fx->bigstar, nullptr);
        // Each burst needs a full set of both colours, so one unfilled slot in either array fails
        // the test.
        for (int i = 0; i < TapEffect::kSparks; ++i) EXPECT_TRUE(fx->str_white[i] && fx->str_blue[i]);
    }
    // The joystick's reach fits inside its base.
    EXPECT_GE(ui.cameraJoystickParent->size().x * 0.5f, kJoystickTravel + ui.cameraJoystick->size().x * 0.25f);
}

}  // namespace
