/*
 * Drives the fades of headers, dialogs and footers, then the bottom bar's lift above a banner, and
 * checks where things stand. A test calls a fade, reads position and alpha before a frame has
 * passed to see the starting state, then steps the fixture's frames and reads them again at rest.
 * The fades run on the fixture's tweens, so they move only while frames run. The last test uses
 * another fixture and a fake banner found by its node's name.
 */
#include <gtest/gtest.h>

#include "creation/creation_fixture.h"
#include "creation/panel_fades.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "services/ad_spaces.h"

namespace Velorin::Kivuto::testing {
namespace {

// The node must carry a CanvasGroup, as those made by element() do; the result is used without a
// null check.
float alphaOf(engine::Node* n) { return n->getComponent<engine::CanvasGroup>()->alpha; }

class PanelFadesTest : public ::testing::Test {
protected:
    // Must stay declared before canvas and fades, whose initialisers take the scene root and the
    // tweens from it.
    testsupport::SceneFixture f;
    engine::Node* canvas = f.world.sceneRoot().addChild("Canvas");
    // The second argument is the height at which a dialog comes to rest; the dialog test starts 10
    // units above it, at 68.8.
    PanelFades fades{&f.tweens, 58.8f};

    PanelFadesTest() { canvas->addComponent<engine::Canvas>(); }
    engine::RectTransform* element(engine::Node& parent, const char* name) {
        engine::Node* n = parent.addChild(name);
        n->addComponent<engine::CanvasGroup>();
        return engine::RectTransform::of(n);
    }
    void run(float seconds) { f.run(seconds); }
};

TEST_F(PanelFadesTest, AHeaderComesDownAndItsTitleInFromTheLeft) {
    engine::RectTransform* header = element(*canvas, "Header");
    // The title sits two levels down, Header/TitleFrame/Title, and the fade has to find it there
    // from the header alone.
    engine::RectTransform* title = element(*element(*header->node(), "TitleFrame")->node(), "Title");
    title->anchoredPosition = {40.0f, 5.0f};
    // A position the fade must overwrite: the header starts from 30 whatever it held before.
    header->anchoredPosition = {0.0f, 200.0f};
    fades.headerFadeIn(header);
    EXPECT_FLOAT_EQ(header->anchoredPosition.y, 30.0f);
    // The title starts 20 units left of its own resting place, 40 - 20 = 20, and returns to 40.
    EXPECT_FLOAT_EQ(title->anchoredPosition.x, 20.0f);
    EXPECT_FLOAT_EQ(alphaOf(header->node()), 0.0f);
    run(0.25f);
    EXPECT_GT(header->anchoredPosition.y, 0.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(header->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(title->anchoredPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(alphaOf(header->node()), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(title->node()), 1.0f);

    // Going away it rises and fades; the title fades where it stands.
    fades.headerFadeOut(header);
    run(0.55f);
    EXPECT_FLOAT_EQ(header->anchoredPosition.y, 30.0f);
    EXPECT_FLOAT_EQ(alphaOf(header->node()), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(title->node()), 0.0f);
    EXPECT_FLOAT_EQ(title->anchoredPosition.x, 40.0f);

    // A fade-in that interrupts another does not let the title drift.
    fades.headerFadeIn(header);
    // Stopped after 0.1 s, the title is still short of 40. If the second fade took that spot as
    // the resting place, the title would end too far left.
    run(0.1f);
    fades.headerFadeIn(header);
    run(0.6f);
    EXPECT_FLOAT_EQ(title->anchoredPosition.x, 40.0f);
}

TEST_F(PanelFadesTest, AHeaderWithoutATitleOnlyFadesAndSlides) {
    engine::RectTransform* header = element(*canvas, "Header");
    fades.headerFadeIn(header);
    run(0.55f);
    EXPECT_FLOAT_EQ(header->anchoredPosition.y, 0.0f);
    EXPECT_EQ(header->node()->childCount(), 0);
}

TEST_F(PanelFadesTest, ADialogSettlesInHalfASecondAndClosesAtOnce) {
    engine::RectTransform* panel = element(*canvas, "Panel");
    engine::RectTransform* dialog = element(*panel->node(), "Dialog");
    fades.dialogFadeIn(panel);
    EXPECT_FLOAT_EQ(dialog->anchoredPosition.y, 68.8f);
    run(0.3f);
    EXPECT_LT(alphaOf(dialog->node()), 1.0f);
    run(0.25f);
    EXPECT_FLOAT_EQ(dialog->anchoredPosition.y, 58.8f);
    EXPECT_FLOAT_EQ(alphaOf(panel->node()), 1.0f);
    // No frame runs between this call and the checks, so closing has to set its end values at once
    // instead of tweening to them.
    fades.dialogFadeOut(panel);
    EXPECT_FLOAT_EQ(alphaOf(panel->node()), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(dialog->node()), 0.0f);
    EXPECT_FLOAT_EQ(dialog->anchoredPosition.y, 68.8f);
}

TEST_F(PanelFadesTest, TheFooterComesUpFromBelow) {
    engine::RectTransform* footer = element(*canvas, "Footer");
    fades.bottomFadeIn(footer);
    EXPECT_FLOAT_EQ(footer->anchoredPosition.y, -30.0f);
    run(0.55f);
    EXPECT_FLOAT_EQ(footer->anchoredPosition.y, 0.0f);
    fades.bottomFadeOut(footer);
    run(0.55f);
    EXPECT_FLOAT_EQ(footer->anchoredPosition.y, -30.0f);
    EXPECT_FLOAT_EQ(alphaOf(footer->node()), 0.0f);
}

// The advertising client's banner space, as the scene finds it by name.
struct FakeBanner : engine::Component, Helper::Ads::BannerSpace {};

TEST_F(CreationTest, TheBottomBarStandsAboveTheBannerOnlyWhenThereIsOne) {
    CreationController* c = listed(1);
    EXPECT_FLOAT_EQ(c->Bottom->anchoredPosition.y, 0.0f);

    // Hung on the persistent root under the client's name, and before the second listed(1), so
    // that the controller finds it when it sets up its bar.
    auto* banner = world.persistentRoot().addChild("GoogleMobileAdsClient")->addComponent<FakeBanner>();
    // The three values add up to the lift: 100 + 10 + 40 = 150 pixels.
    banner->bannerHeightInPixels = 100.0f;
    banner->bannerMarginPixels = 10.0f;
    banner->safeAreaOffsetPixels = 40.0f;
    c = listed(1);
    // 150 pixels of a 750-pixel screen on a 750-unit canvas.
    EXPECT_NEAR(c->Bottom->anchoredPosition.y, 150.0f, 1e-3f);
    // The controller lowers the flag once it has applied the height, which is why the next change
    // goes unnoticed until the flag is raised.
    EXPECT_FALSE(banner->isChangeBannerHeightInPixels);
    // Moved once; a new height is picked up when the client raises its flag again.
    banner->bannerHeightInPixels = 50.0f;
    run(0.1f);
    EXPECT_NEAR(c->Bottom->anchoredPosition.y, 150.0f, 1e-3f);
    banner->isChangeBannerHeightInPixels = true;
    run(0.1f);
    // The margin and the offset still count: 50 + 10 + 40 = 100.
    EXPECT_NEAR(c->Bottom->anchoredPosition.y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
