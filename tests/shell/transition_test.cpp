/*
 * Drives a Transition in a bare world and checks its cover fades, their callbacks, and the looping
 * train and letter animation. Each test builds its own Scene, calls the component, then steps the
 * world with runTo and reads alpha or position at chosen moments. The clock behind runTo is never
 * reset within a test, so later times include everything already run.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "shell/transition.h"

using namespace Velorin::Kivuto;

namespace {

struct Scene {
    engine::World world;
    engine::TweenManager tweens{world};
    Transition* t = nullptr;
    engine::CanvasGroup* cover = nullptr;
    double now = 0;

    Scene() {
        world.time().maximumDeltaTime = 10.0f;
        engine::Node* root = world.sceneRoot().addChild("Transition");
        t = root->addComponent<Transition>();
        cover = root->addChild("Cover")->addComponent<engine::CanvasGroup>();
        t->CoverCanvasGroup = cover;
        t->Train = root->addChild("Train")->addComponent<engine::RectTransform>();
        t->Text = root->addChild("Text")->addComponent<engine::RectTransform>();
        for (int k = 0; k < Transition::kWordCount; ++k)
            t->Words[static_cast<std::size_t>(k)] =
                root->addChild("Word" + std::to_string(k))->addComponent<engine::RectTransform>();
        // This frame is not added to now, so zero is the moment the test makes its first call.
        world.frame(0.01f);
    }
    // Runs until `seconds` after the moment the call under test was made.
    void runTo(double seconds, float dt = 0.01f) {
        // The tolerance absorbs rounding: fifteen steps of 0.01f add up to slightly less than
        // 0.15, and without it a sixteenth frame would run.
        while (now < seconds - 1e-6) {
            world.frame(dt);
            now += dt;
        }
    }
    float word(int k) const { return t->Words[static_cast<std::size_t>(k)]->anchoredPosition.y; }
};

}  // namespace

TEST(Transition, FadesRunTheirCallbackOnceAtTheEnd) {
    Scene s;
    int shown = 0, hidden = 0;
    s.t->ShowCallBack = [&] { ++shown; };
    s.t->HideCallBack = [&] { ++hidden; };
    s.cover->alpha = 0;
    s.t->ShowCover(true);
    s.runTo(0.15);
    EXPECT_GT(s.cover->alpha, 0.2f);
    EXPECT_LT(s.cover->alpha, 0.8f);
    EXPECT_EQ(shown, 0);
    s.runTo(0.32);
    EXPECT_FLOAT_EQ(s.cover->alpha, 1.0f);
    EXPECT_EQ(shown, 1);
    s.runTo(1.0);
    EXPECT_EQ(shown, 1);

    s.t->HideCover(true);
    // The clock stood at 1.0 when HideCover was called, so this is 0.32 s into the fade out.
    s.runTo(1.32);
    EXPECT_FLOAT_EQ(s.cover->alpha, 0.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST(Transition, WithoutFadeTheCoverJumpsAndNoCallbackRuns) {
    Scene s;
    int calls = 0;
    s.t->ShowCallBack = [&] { ++calls; };
    s.t->HideCallBack = [&] { ++calls; };
    s.t->HideCover(false);
    EXPECT_FLOAT_EQ(s.cover->alpha, 0.0f);
    s.t->ShowCover(false);
    EXPECT_FLOAT_EQ(s.cover->alpha, 1.0f);
    s.runTo(1.0);
    EXPECT_EQ(calls, 0);

    // No callback set: the fade simply ends.
    s.t->HideCallBack = nullptr;
    s.t->HideCover(true);
    s.runTo(1.4);
    EXPECT_FLOAT_EQ(s.cover->alpha, 0.0f);
}

TEST(Transition, LoadingAnimationBobsTheTrainAndSendsAWaveThroughTheLetters) {
    Scene s;
    s.t->DoAnimationLoading();
    s.runTo(0.05);
    EXPECT_FLOAT_EQ(s.t->Train->anchoredPosition.y, 7.7f);
    EXPECT_FLOAT_EQ(s.t->Train->node()->getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    s.runTo(0.2);
    // Half a period after the first sample, the train is 3 units lower.
    EXPECT_FLOAT_EQ(s.t->Train->anchoredPosition.y, 4.7f);
    s.runTo(0.35);
    EXPECT_FLOAT_EQ(s.t->Train->anchoredPosition.y, 7.7f) << "the bob repeats every 0.3 s";

    s.runTo(0.1 + 0.005);
    s.runTo(0.36);
    // Letter 0 hopped at 0 and is back; letter 2 (delay 0.26) is at the top of its hop.
    EXPECT_NEAR(s.word(0), 0.0f, 0.01f);
    EXPECT_NEAR(s.word(2), 15.0f, 0.5f);
    EXPECT_NEAR(s.word(9), 0.0f, 0.01f);
    // Letters start 0.13 s apart, so letter 9 starts at 9 * 0.13 = 1.17 s and peaks 0.1 s later.
    s.runTo(1.27);
    EXPECT_NEAR(s.word(9), 15.0f, 0.5f) << "the last letter hops after 1.17 s";
    // The next wave starts when the last letter lands, 1.37 s after the first.
    s.runTo(1.37 + 0.05);
    // A quarter of the way through its 0.2 s hop, the letter is halfway up to 15.
    EXPECT_NEAR(s.word(0), 7.5f, 1.0f);
    s.runTo(1.37 + 0.1);
    EXPECT_NEAR(s.word(0), 15.0f, 0.5f);
}
