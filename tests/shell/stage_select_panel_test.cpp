/*
 * Checks the stage selection dialog: which stages carry a "new" badge and which page buttons show.
 * Each open() clears the scene, builds the layout, binds the panel while it is inactive and then
 * activates it, so that a test sees what a player sees on arriving. The "new" marks are kept
 * through Define, outside the scene, and so carry over from one open() to the next within a test.
 */
#include "shell/stage_select_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/ui/stage_select_layout.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/snap_scroll_rect.h"
#include "shell/define.h"
#include "support/scene_fixture.h"

using namespace Velorin::Kivuto;

namespace {

class StageSelectPanelTest : public ::testing::Test {
protected:
    testsupport::SceneFixture f;

    StageSelectPanelTest() { engine::Log::setEnabled(false); }

    // One visit of the creation scene: the dialog is built closed, then opened.
    struct Visit {
        StageDialogLayout layout;
        StageSelectPanel* panel = nullptr;
    };
    // Destroys the nodes of the visit before, so a Visit returned earlier must not be read once
    // this is called again.
    Visit open() {
        for (const auto& child : f.world.sceneRoot().children()) child->destroy();
        f.frame();
        engine::Node* canvas = f.world.sceneRoot().addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        Visit v;
        v.layout = buildStageDialogLayout(*canvas);
        // Inactive while the panel is added and bound, so that its first showing already has the
        // layout to work on.
        v.layout.panel->node()->setActive(false);
        v.panel = v.layout.panel->node()->addComponent<StageSelectPanel>();
        v.panel->bind(v.layout);
        v.layout.panel->node()->setActive(true);
        f.frame();
        return v;
    }
    static std::vector<int> badged(const Visit& v) {
        std::vector<int> out;
        for (int i = 0; i < kStageCount; ++i)
            if (v.layout.newIcons[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i + 1);
        // Stages count from 1 and icons from 0: icon 4 is reported as 5, for "stage5".
        return out;
    }
};

TEST_F(StageSelectPanelTest, BadgesFollowTheStagesNotChosenYet) {
    Visit fresh = open();
    EXPECT_EQ(badged(fresh), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_TRUE(fresh.layout.nextNewIcon->activeSelf());

    // Chosen once, a stage stays seen although every first showing marks the later stages.
    Define::SetNewStage("stage6", false);
    EXPECT_EQ(badged(fresh), (std::vector<int>{5, 6, 7, 8}));  // marks are read only when shown
    Visit next = open();
    EXPECT_EQ(badged(next), (std::vector<int>{5, 7, 8}));
    EXPECT_TRUE(next.layout.nextNewIcon->activeSelf());

    for (const char* id : {"stage5", "stage7", "stage8"}) Define::SetNewStage(id, false);
    Visit seen = open();
    EXPECT_TRUE(badged(seen).empty());
    EXPECT_FALSE(seen.layout.nextNewIcon->activeSelf());
}

TEST_F(StageSelectPanelTest, ThePageButtonsShowOnlyWhereThereIsAPageToGoTo) {
    Visit v = open();
    EXPECT_FALSE(v.layout.prev->node()->activeSelf());
    EXPECT_TRUE(v.layout.next->node()->activeSelf());
    v.layout.next->press();
    EXPECT_EQ(v.layout.pages->hIndex, 1);
    EXPECT_TRUE(v.layout.prev->node()->activeSelf());
    // Index 1 is the last of two pages, so only the way back is left.
    EXPECT_FALSE(v.layout.next->node()->activeSelf());
    // Already on the last page: it stays there.
    v.panel->actionPageNext();
    EXPECT_EQ(v.layout.pages->hIndex, 1);
    // The index changes within the press, but the scrolling needs time to arrive; position 1.0 is
    // the far end.
    f.run(1.0f);
    EXPECT_NEAR(v.layout.pages->horizontalNormalizedPosition(), 1.0f, 1e-3f);
    v.layout.prev->press();
    EXPECT_EQ(v.layout.pages->hIndex, 0);
    EXPECT_FALSE(v.layout.prev->node()->activeSelf());
}

}  // namespace
