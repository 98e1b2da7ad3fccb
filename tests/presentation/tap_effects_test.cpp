/*
 * Plays tap bursts on a hand-built pool and samples their tweened values at chosen moments. A tap
 * places the next burst of the pool and starts its timeline; the world's frames then move it, so
 * nothing animates until the test steps them. The tests follow one burst from hidden to finished,
 * the reuse of a burst still playing, and pools with nothing to play.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effect.h"
#include "presentation/tap_effects.h"

using namespace Velorin::Kivuto;
using engine::CanvasGroup;
using engine::RectTransform;

namespace {

class TapEffectsTest : public ::testing::Test {
protected:
    engine::World world;
    // Members are built in the order written: the tween manager takes the world, and effects below
    // needs pool, so this order must stay.
    engine::TweenManager tweens{world};
    engine::Node* pool = world.sceneRoot().addChild("TapEffects");
    TapEffects* effects = pool->addComponent<TapEffects>();

    TapEffect* addBurst() {
        engine::Node* n = pool->addChild("TapEffect");
        RectTransform::of(n);
        for (const char* part : {"BigStar", "White1", "White2", "White3", "White4", "Blue1", "Blue2", "Blue3", "Blue4"})
            RectTransform::of(n->addChild(part));
        auto* fx = n->addComponent<TapEffect>();
        effects->tapEffects.push_back(fx);
        return fx;
    }
    void run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
    }
    static float alpha(TapEffect* fx) { return fx->canvasGroup->alpha; }
};

TEST_F(TapEffectsTest, BurstRunsItsTimelineAndEndsInvisible) {
    TapEffect* fx = addBurst();
    // A frame of zero length lets the new components start without moving any animation on.
    world.frame(0.0f);
    EXPECT_EQ(alpha(fx), 0.0f) << "hidden until played";
    EXPECT_FALSE(fx->node()->activeSelf());
    effects->Tap({120, -40});
    EXPECT_EQ(fx->rt->anchoredPosition, glm::vec2(120, -40));
    world.frame(0.0f);  // takes its start values
    EXPECT_FLOAT_EQ(alpha(fx), 1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fx->cg_str_white[i]->alpha, 0.0f);
        EXPECT_FLOAT_EQ(fx->str_white[i]->scale.x, 0.5f);
        EXPECT_EQ(fx->cg_str_blue[i]->alpha, 0.0f);
    }
    for (int i = 0; i < 5; ++i) world.frame(1.0f / 60.0f);  // 0.083 s: white sparks shown, blue not yet
    EXPECT_EQ(fx->cg_str_white[0]->alpha, 1.0f);
    EXPECT_EQ(fx->cg_str_blue[0]->alpha, 0.0f);
    run(0.5f);
    EXPECT_NEAR(alpha(fx), 0.0f, 1e-5f);
    EXPECT_NEAR(fx->bigstar->scale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(fx->bigstar->rotation, -135.0f, 1e-3f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Sparks are compared by distance to their end points, so one tolerance covers both axes.
        EXPECT_NEAR(glm::distance(fx->str_white[i]->anchoredPosition, TapEffect::whiteEnds()[i]), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(fx->str_blue[i]->anchoredPosition, TapEffect::blueEnds()[i]), 0.0f, 1e-3f);
        EXPECT_NEAR(fx->str_white[i]->rotation, -180.0f, 1e-3f);
        EXPECT_NEAR(fx->str_white[i]->scale.x, 0.9f, 1e-4f);
        EXPECT_NEAR(fx->str_blue[i]->scale.x, 0.72f, 1e-4f);
    }
    EXPECT_NEAR(glm::length(TapEffect::blueEnds()[0]), 60.0f, 1e-3f);
    EXPECT_FALSE(fx->node()->activeSelf()) << "an idle burst is switched off";
    // A finished burst has switched its node off, so another tap has to switch it on again before
    // it can play.
    effects->Tap({0, 0});
    EXPECT_TRUE(fx->node()->activeSelf());
}

TEST_F(TapEffectsTest, FifthTapOfFourReusesTheFirstAndRestartsIt) {
    TapEffect* first = addBurst();
    for (int i = 0; i < 3; ++i) addBurst();
    world.frame(0.0f);
    for (int i = 0; i < 4; ++i) effects->Tap({10.0f * i, 0});
    // Stops partway, with the big star above scale 1 but short of its final 1.5, so a restart
    // shows as a drop in scale.
    run(0.2f);
    const std::size_t tweensInUse = tweens.activeCount();
    const float midScale = first->bigstar->scale.x;
    EXPECT_GT(midScale, 1.0f);
    effects->Tap({300, 200});
    // Four taps used slots 0 to 3; the fifth wraps round to slot 0 and leaves 1 as the next.
    EXPECT_EQ(effects->count, 1);
    EXPECT_EQ(first->rt->anchoredPosition, glm::vec2(300, 200));
    world.frame(1.0f / 60.0f);
    EXPECT_LT(first->bigstar->scale.x, midScale) << "restarted from the beginning";
    EXPECT_NEAR(alpha(first), 1.0f, 1e-5f);
    // One frame into the replay the white sparks are back at the centre, so the positions reached
    // by the first run were reset too.
    EXPECT_EQ(first->str_white[0]->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(tweens.activeCount(), tweensInUse) << "replays make no new tweens";
    run(0.6f);
    EXPECT_NEAR(glm::distance(first->str_white[1]->anchoredPosition, TapEffect::whiteEnds()[1]), 0.0f, 1e-3f);
}

TEST_F(TapEffectsTest, NoPoolDoesNothing) {
    // With no bursts there is no slot to wrap to, and the counter must stay where it is.
    effects->Tap({1, 2});
    EXPECT_EQ(effects->count, 0);
    effects->tapEffects.push_back(nullptr);  // an entry lost from the scene is skipped
    effects->Tap({1, 2});
    EXPECT_EQ(effects->count, 0);
}

}  // namespace
