/*
 * Checks how UiImageAdjuster, UiRectScaler and UiFontAdjuster change a node to suit the device's
 * language and screen shape. A test sets a device profile, builds a node, adds the adjuster and
 * fills in its fields, then runs one frame and reads the node back. That order matters: the
 * adjusters act during the frame, so the profile and the fields must be in place before it. Within
 * a test the nodes share one world, while the profile is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "content/ui/ui_font_adjuster.h"
#include "content/ui/ui_image_adjuster.h"
#include "content/ui/ui_rect_scaler.h"
#include "engine/core/world.h"
#include "engine/render/texture_library.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/platform_utility.h"

using namespace Velorin::Kivuto;

namespace {

// The device facts are static; each test sets its own and puts the old ones back.
class AdjusterTest : public ::testing::Test {
protected:
    // Taken while the fixture is constructed, before a test body can call device(), so the
    // destructor has the untouched profile to put back.
    DeviceProfile saved = PlatformUtility::profile();
    engine::World world;
    ~AdjusterTest() override { PlatformUtility::setProfile(saved); }

    // Starts from a default DeviceProfile, not the saved one, so fields not set here do not depend
    // on the machine or on an earlier test.
    static void device(bool japanese, bool longScreen) {
        DeviceProfile p;
        p.language = japanese ? "Japanese" : "English";
        p.screenWidth = longScreen ? 2436 : 1920;  // 2.17:1 or 16:9
        p.screenHeight = longScreen ? 1125 : 1080;
        PlatformUtility::setProfile(p);
    }
    // The starting point that the expectations count from: position (100, 50), size 80 by 80 and
    // the sprite Logo_ja. A result that still shows these values means the adjuster left that part
    // alone. The world owns the node; the pointer is good until the node is destroyed.
    engine::Node* picture(glm::vec2 at = {100, 50}) {
        engine::Node* n = world.sceneRoot().addChild("Picture");
        auto* rt = engine::RectTransform::of(n);
        rt->anchoredPosition = at;
        rt->sizeDelta = {80, 80};
        n->addComponent<engine::Image>()->sprite = "Logo_ja";
        return n;
    }
    // Zero seconds pass, so the adjusters get their turn without anything moving on in time.
    void start() { world.frame(0.0f); }
};

TEST_F(AdjusterTest, ImageAdjusterShiftsByLanguageAndScreen) {
    struct Case {
        const char* what;
        bool japanese, longScreen;
        glm::vec2 engOffset, xOffset, expected;
    };
    // The two offsets are independent and add up: the English one needs a language other than
    // Japanese, the other needs the long screen. English on a long screen gets both, (100 + 10, 50
    // - 20) = (110, 30), and Japanese at 16:9 gets neither.
    const Case cases[] = {
        {"Japanese, long screen", true, true, {10, 0}, {0, -20}, {100, 30}},
        {"Japanese, 16:9", true, false, {10, 0}, {0, -20}, {100, 50}},
        {"English, 16:9", false, false, {10, 0}, {0, -20}, {110, 50}},
        {"English, long screen", false, true, {10, 0}, {0, -20}, {110, 30}},
        {"English, offsets too small to count", false, true, {0, 1e-6f}, {1e-6f, 0}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device(c.japanese, c.longScreen);
        engine::Node* n = picture();
        auto* adj = n->addComponent<UiImageAdjuster>();
        adj->engOffset = c.engOffset;
        adj->iPhoneXOffset = c.xOffset;
        start();
        const glm::vec2 got = engine::RectTransform::of(n)->anchoredPosition;
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
        // spriteForEnglish was left unset, so moving the picture must not touch its sprite, in
        // English either.
        EXPECT_EQ(n->getComponent<engine::Image>()->sprite, "Logo_ja");
        // The node goes before the next case changes the profile, so each case looks at a freshly
        // built picture.
        n->destroy();
        start();
    }
}

TEST_F(AdjusterTest, ImageAdjusterSwapsThePictureAndItsSizeOrHidesIt) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    // The replacement is 120 by 40, unlike the 80 by 80 of the node in both directions, so a size
    // taken from it cannot be mistaken for the old one.
    atlas->add("Logo_en", engine::RgbaImage(120, 40));
    ASSERT_TRUE(atlas->build());
    engine::TextureLibrary library;
    library.addAtlas("Title", atlas);
    device(false, false);

    // Four nodes with different settings are built first and then adjusted in the same frame.
    engine::Node* sized = picture();
    auto* a = sized->addComponent<UiImageAdjuster>();
    a->spriteForEnglish = "Title/Logo_en";
    a->textures = &library;
    engine::Node* kept = picture();
    auto* b = kept->addComponent<UiImageAdjuster>();
    b->spriteForEnglish = "Title/Logo_en";
    b->dontChangeSize = true;
    b->textures = &library;
    engine::Node* jaOnly = picture();
    auto* c = jaOnly->addComponent<UiImageAdjuster>();
    // No library is given to this one. The sprite name is still replaced, since writing the name
    // needs no lookup; only taking over the picture's size does.
    c->spriteForEnglish = "Title/Logo_en";
    c->showOnlyJa = true;
    engine::Node* unknown = picture();
    auto* d = unknown->addComponent<UiImageAdjuster>();
    // The atlas exists but holds no such picture, so there is no size to take and the node must
    // not collapse to zero.
    d->spriteForEnglish = "Title/Missing";
    d->textures = &library;
    start();

    EXPECT_EQ(sized->getComponent<engine::Image>()->sprite, "Title/Logo_en");
    EXPECT_EQ(engine::RectTransform::of(sized)->size(), glm::vec2(120, 40));
    EXPECT_EQ(engine::RectTransform::of(kept)->size(), glm::vec2(80, 80));
    auto* hidden = jaOnly->getComponent<engine::Image>();
    EXPECT_FALSE(hidden->enabled()) << "Japanese only: hidden";
    EXPECT_EQ(hidden->sprite, "Title/Logo_en") << "though replaced";
    EXPECT_EQ(engine::RectTransform::of(unknown)->size(), glm::vec2(80, 80)) << "a picture nobody has: size kept";

    // On a Japanese device nothing of this happens.
    device(true, false);
    // The earlier nodes stay in the world, already adjusted; only this new one is checked under
    // the Japanese profile.
    engine::Node* ja = picture();
    auto* e = ja->addComponent<UiImageAdjuster>();
    e->spriteForEnglish = "Title/Logo_en";
    e->showOnlyJa = true;
    start();
    EXPECT_EQ(ja->getComponent<engine::Image>()->sprite, "Logo_ja");
    EXPECT_TRUE(ja->getComponent<engine::Image>()->enabled());
}

TEST_F(AdjusterTest, RectScalerAndFontAdjuster) {
    struct Case {
        bool japanese, longScreen;
        float scale;
        float expectedScale;
        const char* expectedFont;
    };
    // The scale applies on the long screen alone: 1.2 stays 1.2 there and is ignored at 16:9. A
    // scale of 0 leaves the node at 1 instead of shrinking it to nothing. The font follows the
    // language alone, and stays empty in Japanese.
    const Case cases[] = {
        {true, true, 1.2f, 1.2f, ""},  {true, false, 1.2f, 1.0f, ""},   {false, true, 0.0f, 1.0f, "latin"},
        {false, false, 0.8f, 1.0f, "latin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.japanese << c.longScreen << c.scale);
        device(c.japanese, c.longScreen);
        engine::Node* n = world.sceneRoot().addChild("Label");
        // Called for its effect on the node, not its result: the scaler works on the
        // RectTransform.
        engine::RectTransform::of(n);
        n->addComponent<engine::Text>("はじめる");
        n->addComponent<UiRectScaler>()->iPhoneXScale = c.scale;
        n->addComponent<UiFontAdjuster>()->englishFont = "latin";
        start();
        // The one-argument vec3 fills all three axes, so z must be scaled along with x and y.
        EXPECT_EQ(engine::RectTransform::of(n)->scale, glm::vec3(c.expectedScale));
        EXPECT_EQ(n->getComponent<engine::Text>()->font, c.expectedFont);
        n->destroy();
        start();
    }
}

}  // namespace
