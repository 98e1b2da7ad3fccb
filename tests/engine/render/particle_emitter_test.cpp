/*
 * Steps small worlds frame by frame and checks how many particles are alive, where they are and
 * how they look. Settings are filled in before the emitter starts, by play() or by its node waking
 * up, and world.frame() then moves it along. Tests that need another time scale or a fresh emitter
 * build a world of their own beside the fixture's.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"

namespace {

using engine::ParticleEmitter;

class ParticleEmitterTest : public ::testing::Test {
protected:
    // Members are initialised in this order: node needs world, and fx needs node, so they must not
    // be rearranged.
    engine::World world;
    engine::Node* node = world.sceneRoot().addChild("Fx");
    ParticleEmitter* fx = node->addComponent<ParticleEmitter>();

    void run(float seconds, float dt = 1.0f / 60.0f) {
        // The small slack stops rounding in t from adding a frame: 0.25 s at 1/60 must be 15
        // steps, not 16.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
    }
};

TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeInAPoolThatNeverGrows) {
    fx->settings.maxParticles = 16;
    fx->settings.burst = 12;
    fx->settings.lifetime = {0.5f, 0.5f};
    fx->settings.duration = 0.3f;
    fx->settings.endSize = 0.5f;
    fx->play();
    EXPECT_TRUE(fx->isEmitting());
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(fx->aliveCount(), 12);
    const auto* pool = fx->particles();
    const float startSize = fx->sizeOf(pool[0]);
    run(0.25f);
    EXPECT_EQ(fx->aliveCount(), 12);
    // Half of the 0.5 s lifetime is over, so the size factor, going from 1 to 0.5, is near 0.75.
    EXPECT_NEAR(fx->sizeOf(fx->particles()[0]), startSize * 0.75f, startSize * 0.03f) << "shrinks towards endSize";
    EXPECT_LT(fx->colorOf(fx->particles()[0]).a, 1.0f);
    // Now about 0.57 s in, past both the 0.3 s duration and the 0.5 s lifetime.
    run(0.3f);
    EXPECT_EQ(fx->aliveCount(), 0);
    EXPECT_FALSE(fx->isAlive());
    // Played again and again: the same pool, never more than its size.
    for (int i = 0; i < 5; ++i) {
        // Replays come every 0.1 s, sooner than the 0.5 s lifetime, so 12 new particles may be
        // asked for while 12 old ones live; 24 would not fit in 16.
        fx->play();
        run(0.1f);
        EXPECT_LE(fx->aliveCount(), 16);
    }
    // An unchanged address shows that the pool was not reallocated between plays.
    EXPECT_EQ(fx->particles(), pool);
    EXPECT_EQ(fx->poolCapacity(), 16u);
}

TEST_F(ParticleEmitterTest, RateEmitsOverTheDurationThenStopsUnlessLooping) {
    struct Case {
        bool loop;
        float seconds;
        int expected;  // particles emitted in all
    };
    for (const Case c : {Case{false, 2.0f, 10}, Case{true, 2.0f, 20}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        engine::World w;
        auto* e = w.sceneRoot().addChild("Fx")->addComponent<ParticleEmitter>();
        // Well above the 20 expected, so the pool size cannot limit the count.
        e->settings.maxParticles = 100;
        e->settings.rate = 10.0f;
        e->settings.duration = 1.0f;
        e->settings.loop = c.loop;
        e->settings.lifetime = {10.0f, 10.0f};  // all still alive at the end
        e->play();
        for (float t = 0; t < c.seconds - 1e-4f; t += 1.0f / 60.0f) w.frame(1.0f / 60.0f);
        // 10 per second over a 1 s duration gives 10; looping through 2 s gives 20. One either way
        // allows for rounding at a frame edge.
        EXPECT_NEAR(e->aliveCount(), c.expected, 1);
        EXPECT_EQ(e->isEmitting(), c.loop);
    }
}

TEST_F(ParticleEmitterTest, FullPoolDropsTheRestAndStartDelayWaits) {
    fx->settings.maxParticles = 4;
    fx->settings.burst = 10;
    fx->settings.startDelay = 0.5f;
    fx->play();
    run(0.4f);
    EXPECT_EQ(fx->aliveCount(), 0);
    // 0.6 s in all, past the 0.5 s delay: the burst of 10 fills the 4 places and the other 6 are
    // dropped.
    run(0.2f);
    EXPECT_EQ(fx->aliveCount(), 4);
    // Passing true removes the living particles at once; the count falls from 4 to 0 with no frame
    // in between.
    fx->stop(true);
    EXPECT_EQ(fx->aliveCount(), 0);
    EXPECT_FALSE(fx->isAlive());
}

TEST_F(ParticleEmitterTest, ThrownAlongTheNodesUpWithinTheSpreadAndPulledByGravity) {
    node->setLocalEulerAngles({0, 0, -90});  // up now points along +x
    node->setPosition({5, 0, 0});
    fx->settings.maxParticles = 50;
    fx->settings.burst = 50;
    fx->settings.spread = 10.0f;
    fx->settings.speed = {2.0f, 2.0f};
    fx->settings.lifetime = {5.0f, 5.0f};
    fx->play();
    // At speed 2 this frame would carry a particle 0.02, far beyond the 1e-4 allowed below, so
    // particles must not move in the frame they are born.
    world.frame(0.01f);
    const glm::vec3 up = node->up();
    for (int i = 0; i < fx->aliveCount(); ++i) {
        const auto& p = fx->particles()[i];
        // The dot product of unit vectors is the cosine of their angle, which grows as the angle
        // shrinks: at least cos 10°, about 0.985, means within 10 degrees.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), up), std::cos(glm::radians(10.0f)) - 1e-4f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(5, 0, 0)), 0.0f, 1e-4f) << "starts at the node, in world space";
    }

    // Same seed, same spray; gravity bends it down.
    engine::World w;
    auto* g = w.sceneRoot().addChild("Fx")->addComponent<ParticleEmitter>();
    g->settings = fx->settings;
    g->settings.gravity = {0, -10, 0};
    g->settings.spread = 0.0f;
    g->play();
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60.0f);
    // This node is not turned, so up is +y: 2 * 1 - 10 * 1² / 2 = -3. The tolerance covers
    // stepping in frames.
    EXPECT_NEAR(g->particles()[0].position.y, 2.0f - 5.0f, 0.1f) << "thrown up at 2, back down after 1 s under 10";
}

TEST_F(ParticleEmitterTest, PlaysOnAwakeAndFollowsTheTimeScale) {
    engine::World w;
    w.time().timeScale = 0.5f;
    engine::Node* n = w.sceneRoot().addChild("Fx");
    // The node stays off while the settings are filled in, so that switching it on is what starts
    // the emitter, without play().
    n->setActive(false);
    auto* e = n->addComponent<ParticleEmitter>();
    e->settings.playOnAwake = true;
    e->settings.burst = 3;
    e->settings.lifetime = {1.0f, 1.0f};
    n->setActive(true);
    EXPECT_TRUE(e->isEmitting());
    for (int i = 0; i < 90; ++i) w.frame(1.0f / 60.0f);  // 1.5 s of real time is 0.75 s of game time
    EXPECT_EQ(e->aliveCount(), 3);
    // 130 frames at half speed are about 1.08 s of game time, just past the 1 s lifetime.
    for (int i = 0; i < 40; ++i) w.frame(1.0f / 60.0f);
    EXPECT_EQ(e->aliveCount(), 0);
}

}  // namespace
