// A world with a tween manager and a clock driven in fixed steps.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace tween_test {

struct Box {
    float x = 0.0f;
    float y = 0.0f;
};

class TweenFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::TweenManager tweens{world};

    TweenFixture() { world.time().maximumDeltaTime = 10.0f; }  // steps as long as a test likes

    // Frames of `dt` seconds each.
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
    engine::Tween moveX(Box& b, float to, float duration) {
        return tweens.to<float>([&b] { return b.x; }, [&b](float v) { b.x = v; }, to, duration)
            .setEase(engine::Ease::Linear);
    }
    engine::Tween moveY(Box& b, float to, float duration) {
        return tweens.to<float>([&b] { return b.y; }, [&b](float v) { b.y = v; }, to, duration)
            .setEase(engine::Ease::Linear);
    }
};

}  // namespace tween_test
