// The editor as a scene hosts it: buttons placed through the cameras land over their
// pieces, and a plus button's half of the screen decides which way the train grows.
#include <gtest/gtest.h>

#include "composition/connecter_plus_button.h"
#include "composition/editor_preview.h"
#include "composition/train_2d.h"
#include "composition/wagon_minus_button.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "support/scene_fixture.h"

using namespace Velorin::Kivuto;

namespace {

class EditorPreviewTest : public ::testing::Test {
protected:
    testsupport::SceneFixture scene;
    engine::World& world = scene.world;
    std::unique_ptr<EditorPreview> preview;

    void SetUp() override {
        engine::Log::setEnabled(false);
        preview = std::make_unique<EditorPreview>(world, nullptr, "TrainAtlas", glm::ivec2(1334, 750), 3.0f);
    }
    void run(float seconds) { scene.run(seconds); }
};

}  // namespace

TEST_F(EditorPreviewTest, ButtonsSitOverTheirPiecesOnTheCanvas) {
    // View height 6 units on a 750-unit canvas: 125 canvas units a world unit, origin centred.
    EXPECT_NEAR(preview->GetCanvasPosition({0, 0, 0}).x, 0.0f, 1e-3f);
    EXPECT_NEAR(preview->GetCanvasPosition({1, 2, 0}).x, 125.0f, 1e-2f);
    EXPECT_NEAR(preview->GetCanvasPosition({1, 2, 0}).y, 250.0f, 1e-2f);
    Train2D* t = preview->start("Type12", WagonType::MIDDLE);
    world.frame(1.0f / 60.0f);
    const glm::vec2 plus = t->GetLeadConnecter()->connecterPlusButton->rect->localPosition();
    EXPECT_NEAR(plus.x, 1.57f * 125.0f, 0.05f);
    EXPECT_NEAR(plus.y, EditorPreview::kTrainY * 125.0f, 0.05f);
    EXPECT_NEAR(t->firstWagon->wagonMinusButton->rect->localPosition().x, 0.0f, 0.05f);
}

TEST_F(EditorPreviewTest, TheTrainGrowsTowardTheMiddleOfTheScreen) {
    Train2D* t = preview->start("Type12", WagonType::MIDDLE);
    run(1.0f);
    Wagon2D* first = t->firstWagon.get();
    // The front plus button is on the right half: the train slides left as it grows.
    t->GetLeadConnecter()->connecterPlusButton->Select();
    run(0.5f);
    EXPECT_FALSE(preview->creatingUIShown()) << "hidden until the buttons come back";
    run(0.5f);
    EXPECT_TRUE(preview->creatingUIShown());
    EXPECT_NEAR(first->localPosX, -3.14f, 1e-5f);
    // Drag the train right so that its rear button is on the right half too: a car coupled
    // behind now leaves the train where it is.
    t->node()->setLocalPosition({6.0f, EditorPreview::kTrainY, 0.0f});
    Wagon2D* last = first;
    Connecter2D* rear = last->leftConnecter.get();
    rear->SetButtonPosition();
    EXPECT_GT(rear->connecterPlusButton->rect->localPosition().x, 0.0f);
    rear->connecterPlusButton->Select();
    run(1.5f);
    EXPECT_NEAR(first->localPosX, -3.14f, 1e-5f);
    EXPECT_EQ(t->GetWagon2Ds().size(), 3u);
}
