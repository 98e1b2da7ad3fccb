/*
 * Checks a button's press animation, the moment its actions run, and the repeating fade of another
 * node. Time moves only through world frames of 0.01 s, and a tween manager attached to the same
 * world advances the animations. A press swells the button for 0.2 s and then waits 0.2 s before
 * the actions, unless they are set to run at once.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "services/button_animation.h"

using Velorin::Kivuto::ButtonAnimation;

namespace {

// The members depend on each other in this order: the tween manager and the button both need the
// world, and the component needs the button.
struct Scene {
    engine::World world;
    engine::TweenManager tweens{world};
    engine::Node* button = world.sceneRoot().addChild("Button");
    ButtonAnimation* anim = button->addComponent<ButtonAnimation>();
    int calls = 0;
    float calledAt = -1;

    Scene() {
        // Raises the limit on a single frame's step, so the times asked for are not cut short.
        world.time().maximumDeltaTime = 10.0f;
        anim->callBack.push_back([this] {
            ++calls;
            calledAt = static_cast<float>(world.time().unscaledTime);
        });
        world.frame(0.01f);  // start
    }
    // The small margin absorbs rounding in the float sum, so 0.1 s gives 10 frames and not an
    // eleventh.
    void run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
    }
};

}  // namespace

// The samples fall at 0.1 s, the peak of the swell, at 0.3 s, when the size is back but the wait
// still runs, and at 0.5 s, after the actions ran at 0.4 s.
TEST(ButtonAnimation, PressSwellsAndRunsTheActionsAfterwards) {
    Scene s;
    const float pressedAt = static_cast<float>(s.world.time().unscaledTime);
    s.anim->pushButton();
    s.run(0.1f);
    EXPECT_NEAR(s.button->localScale().x, 1.1f, 0.02f);
    EXPECT_EQ(s.calls, 0);
    s.run(0.2f);
    EXPECT_NEAR(s.button->localScale().x, 1.0f, 1e-4f);
    s.run(0.2f);
    EXPECT_EQ(s.calls, 1);
    EXPECT_NEAR(s.calledAt - pressedAt, 0.4f, 0.03f);
}

TEST(ButtonAnimation, ActionsFirstWhenAskedAndTheWaitIgnoresTheTimeScale) {
    Scene s;
    s.anim->callBackOnPush = true;
    s.anim->pushButton();
    EXPECT_EQ(s.calls, 1);
    s.run(1.0f);
    EXPECT_EQ(s.calls, 1) << "not again after the animation";

    // At half speed the swell takes 0.4 s of real time; the wait after it stays 0.2 s.
    Scene slow;
    // At half speed the 0.2 s swell lasts 0.4 s, and the unscaled wait adds 0.2 s, which gives the
    // 0.6 s expected below.
    slow.world.time().timeScale = 0.5f;
    const float pressedAt = static_cast<float>(slow.world.time().unscaledTime);
    slow.anim->pushButton();
    slow.run(1.0f);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_NEAR(slow.calledAt - pressedAt, 0.6f, 0.03f);
}

TEST(ButtonAnimation, PulsesTheOpacityOfItsFadeTarget) {
    engine::World world;
    engine::TweenManager tweens{world};
    engine::Node* glow = world.sceneRoot().addChild("Glow");
    engine::Node* button = world.sceneRoot().addChild("Button");
    auto* anim = button->addComponent<ButtonAnimation>();
    anim->repeatFade = 1;
    anim->repeatFadeTransform = glow;
    auto step = [&](float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) world.frame(0.01f);
    };
    // The extra 0.01 s covers the frame in which the component starts. One second then takes the
    // opacity from 1 down to 0.2, and the next brings it back.
    step(1.01f);
    // The test adds no group to the target, so the component must have added it by now.
    auto* group = glow->getComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_NEAR(group->alpha, 0.2f, 0.02f);
    step(1.0f);
    EXPECT_NEAR(group->alpha, 1.0f, 0.02f);
    // Half a second into the third leg the value lies strictly between the ends, which shows that
    // the fade repeats.
    step(0.5f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);

    // Without a target, or with the switch off, nothing pulses.
    engine::Node* other = world.sceneRoot().addChild("Other");
    auto* quiet = world.sceneRoot().addChild("Quiet")->addComponent<ButtonAnimation>();
    quiet->repeatFadeTransform = other;
    step(0.5f);
    EXPECT_FALSE(other->getComponent<engine::CanvasGroup>());
}
