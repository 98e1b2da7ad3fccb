/*
 * Steps a world through short frames and compares tweened values, callback counts and handle
 * states with numbers worked out by hand. A test makes a tween from a getter, a setter and an end
 * value, chains settings on the returned handle, then calls run and reads what the setter wrote.
 * The manager holds the tween's record and the handle only refers to it, so several tests look at
 * what a handle does once its tween has finished, been killed or lost its manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::Box;
using tween_test::TweenFixture;

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, HitsItsValuesAndFinishes) {
    Box b;
    int completed = 0;
    Tween t = moveX(b, 10.0f, 1.0f).onComplete([&] { ++completed; });
    EXPECT_TRUE(t.isPlaying());
    // A frame lasts 0.1 s unless run is given another length, so five frames reach 0.5 s. The
    // helper's tween is linear: half the time gives half of 10.
    run(5);
    EXPECT_NEAR(b.x, 5.0f, 1e-4f);
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-5f);
    run(5);
    EXPECT_FLOAT_EQ(b.x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());  // dropped once finished
    run(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenBasics, DefaultEaseAndCurveEase) {
    Box a, c;
    // The type follows the getter: a whole-number end value still makes a float tween.
    tweens.to([&] { return a.x; }, [&](float v) { a.x = v; }, 8, 1.0f);  // default: out-quad
    // The keys have flat tangents, so each half is a smooth S-curve. At 0.3 s the first half is
    // 0.6 done: 3 * 0.6^2 - 2 * 0.6^3 = 0.648.
    moveX(c, 1.0f, 1.0f).setEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    run(3);
    EXPECT_NEAR(a.x, 4.08f, 1e-4f);  // 8 * (1 - 0.7^2), not rounded
    EXPECT_NEAR(c.x, 0.648f, 1e-4f);
    run(2);
    EXPECT_NEAR(a.x, 6.0f, 1e-4f);
    EXPECT_NEAR(c.x, 1.0f, 1e-4f);  // the curve's peak
    run(5);
    EXPECT_FLOAT_EQ(a.x, 8.0f);
    EXPECT_NEAR(c.x, 0.0f, 1e-5f);
}

// Like delayed calls: a tween's time runs from the frame after it was made, and a delay is
// waited out before its start value is taken.
TEST_F(TweenBasics, ClockStartsAfterTheFrameItWasMadeInAndDelayComesFirst) {
    Box b, late;
    world.scheduler().delayedCall(0.0f, [&] {
        moveX(b, 1.0f, 0.5f);
        moveY(b, 3.0f, 0.0f);
    });
    run(1);  // made during this frame
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FLOAT_EQ(b.y, 3.0f);  // no length: lands in the same frame
    // The 0.5 s are counted from here, so five frames finish the tween; the frame that created it
    // gave it no time.
    run(5);
    EXPECT_FLOAT_EQ(b.x, 1.0f);

    int started = 0;
    moveX(late, 4.0f, 1.0f).setDelay(0.25f).onStart([&] { ++started; });
    run(2);
    late.x = 2.0f;  // changed during the delay: the tween starts from here
    EXPECT_EQ(started, 0);
    run(1);  // 0.3 s: 0.05 s into the run
    EXPECT_EQ(started, 1);
    // The 0.05 s left over from the delay is carried into the run: 2 + (4 - 2) * 0.05 = 2.1.
    EXPECT_NEAR(late.x, 2.1f, 1e-4f);
}

TEST_F(TweenBasics, LoopsRestartAndGoBackAndForth) {
    Box yoyo, restart, endless;
    int steps = 0, done = 0;
    moveX(yoyo, 10.0f, 1.0f).setLoops(2, LoopType::Yoyo);
    moveX(restart, 10.0f, 1.0f).setLoops(3).onStepComplete([&] { ++steps; }).onComplete([&] { ++done; });
    Tween forever = moveX(endless, 10.0f, 1.0f).setLoops(-1, LoopType::Yoyo);
    // Rows run on top of each other, so they sample 0.5, 1.0, 1.2, 2.0, 2.5 and 3.0 s. At 1.2 s
    // the yoyo is on its way back (10 - 2 = 8) while the other has begun again from 0 (2). Exactly
    // on a loop's end the restarting tween still shows 10, and the yoyo rests at 0 after its two
    // loops.
    const struct {
        int frames;
        float yoyo, restart;
    } at[] = {{5, 5, 5}, {5, 10, 10}, {2, 8, 2}, {8, 0, 10}, {5, 0, 5}, {5, 0, 10}};
    for (const auto& a : at) {
        run(a.frames);
        EXPECT_NEAR(yoyo.x, a.yoyo, 1e-3f);
        EXPECT_NEAR(restart.x, a.restart, 1e-3f);
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(forever.isPlaying());
    EXPECT_EQ(forever.completedLoops(), 3);
    EXPECT_NEAR(endless.x, 10.0f, 1e-3f);  // three loops done: at the far end
    EXPECT_TRUE(std::isinf(forever.duration()));
}

TEST_F(TweenBasics, RealTimeIgnoresTimeScale) {
    Box game, real;
    moveX(game, 1.0f, 1.0f);
    moveX(real, 1.0f, 1.0f).setRealTime();
    world.time().timeScale = 0.0f;
    run(5);
    EXPECT_FLOAT_EQ(game.x, 0.0f);
    EXPECT_NEAR(real.x, 0.5f, 1e-4f);
    // The game tween only now begins to move: 5 * 0.1 s * 0.5 = 0.25 s. The real-time one gets the
    // full 0.5 s and finishes.
    world.time().timeScale = 0.5f;
    run(5);
    EXPECT_NEAR(game.x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(real.x, 1.0f);
}

TEST_F(TweenBasics, RelativeAndFrom) {
    Box rel, from, fromRel;
    rel.x = 3;
    moveX(rel, -4.0f, 1.0f).setRelative();
    from.x = 7;
    // The given value becomes the start and the current 7 becomes the end, so half-way is 4.
    moveX(from, 1.0f, 1.0f).from();
    EXPECT_FLOAT_EQ(from.x, 1.0f);  // jumps to the "from" value at once
    fromRel.x = 5;
    moveX(fromRel, 2.0f, 1.0f).from(true);
    EXPECT_FLOAT_EQ(fromRel.x, 7.0f);
    run(5);
    EXPECT_NEAR(rel.x, 1.0f, 1e-4f);
    EXPECT_NEAR(from.x, 4.0f, 1e-4f);
    EXPECT_NEAR(fromRel.x, 6.0f, 1e-4f);
    run(5);
    EXPECT_FLOAT_EQ(rel.x, -1.0f);
    EXPECT_FLOAT_EQ(from.x, 7.0f);
    EXPECT_FLOAT_EQ(fromRel.x, 5.0f);
}

TEST_F(TweenBasics, RewindRestartAndComplete) {
    Box b;
    int completed = 0;
    // Auto-kill must be off here: otherwise the record would go at completion and the later
    // restart would find no tween.
    Tween t = moveX(b, 10.0f, 1.0f).setDelay(0.2f).setAutoKill(false).onComplete([&] { ++completed; });
    run(7);  // 0.5 s into the run
    EXPECT_NEAR(b.x, 5.0f, 1e-4f);
    t.rewind();
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FALSE(t.isPlaying());
    run(3);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    t.play();  // from the start, delay included
    run(3);
    EXPECT_NEAR(b.x, 1.0f, 1e-4f);
    // Passing false skips the delay; with it, two frames would only use up the 0.2 s and x would
    // still be 0.
    t.restart(false);
    run(2);
    EXPECT_NEAR(b.x, 2.0f, 1e-4f);
    t.complete();
    EXPECT_FLOAT_EQ(b.x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.isActive());  // kept: auto-kill is off
    EXPECT_TRUE(t.isComplete());
    t.restart();
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    run(12);
    EXPECT_FLOAT_EQ(b.x, 10.0f);
    EXPECT_EQ(completed, 2);
    // The time given here leaves out the delay: 0.25 s into the run is 2.5. It works on a
    // completed tween too.
    t.gotoTime(0.25f);
    EXPECT_NEAR(b.x, 2.5f, 1e-4f);
    t.kill();
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenBasics, KillByTargetStopsOnlyThatTargetsTweens) {
    Node* a = world.sceneRoot().addChild("A");
    Node* other = world.sceneRoot().addChild("B");
    Box ba, bb;
    int killed = 0;
    moveX(ba, 10.0f, 1.0f).setTarget(a).onKill([&] { ++killed; });
    moveY(ba, 10.0f, 1.0f).setTarget(a);
    moveX(bb, 10.0f, 1.0f).setTarget(other);
    run(2);
    EXPECT_TRUE(tweens.isTweening(a));
    EXPECT_EQ(tweens.kill(a), 2);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tweens.isTweening(a));
    run(3);
    EXPECT_NEAR(ba.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ba.y, 2.0f, 1e-4f);
    EXPECT_NEAR(bb.x, 5.0f, 1e-4f);
    EXPECT_EQ(tweens.kill(other, true), 1);  // completing first
    EXPECT_FLOAT_EQ(bb.x, 10.0f);
}

// The setter writes into the node; once the node is gone nothing may touch it (ASan checks).
TEST_F(TweenBasics, TweenBoundToADestroyedNodeStops) {
    Node* n = world.sceneRoot().addChild("N");
    int completed = 0;
    // Both lambdas hold a raw pointer to the node, so they rely on setTarget below, which ties the
    // tween to the node and ends it when the node goes.
    Tween t = tweens.to<glm::vec3>([n] { return n->localPosition(); },
                                   [n](glm::vec3 p) { n->setLocalPosition(p); }, glm::vec3(10, 0, 0), 1.0f)
                  .setEase(Ease::Linear)
                  .setTarget(n)
                  .onComplete([&] { ++completed; });
    run(3);
    EXPECT_NEAR(n->localPosition().x, 3.0f, 1e-4f);
    Ref<Node> ref(n);
    n->destroy();
    run(1);  // still written this frame, gone at its end
    EXPECT_FALSE(ref);
    run(10);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenBasics, CounterShowsEachWholeNumberOnce) {
    std::vector<int> shown;
    tweens.counter(3, 250, 1.0f, [&](int n) { shown.push_back(n); }).setEase(Ease::Linear);
    run(20, 0.01f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 5);  // 3 + 247 * 0.01, rounded
    EXPECT_EQ(shown.back(), 52);  // 3 + 247 * 0.2
    run(80, 0.01f);
    EXPECT_EQ(shown.back(), 250);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);

    std::vector<int> down;  // every step of a slow count down shows, none twice
    tweens.counter(4, 0, 1.0f, [&](int n) { down.push_back(n); }).setEase(Ease::Linear);
    // Each frame moves the count by 0.2, so several frames in a row round to the same number, and
    // just one of them may call back.
    run(20, 0.05f);
    EXPECT_EQ(down, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(TweenBasics, QuaternionsSlerpColoursLerpAnglesTurnTheShortWay) {
    glm::quat q(1, 0, 0, 0);
    glm::vec4 colour(1, 1, 1, 0);
    float angle = 350.0f, longWay = 350.0f;
    const glm::quat target = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    tweens.to<glm::quat>([&] { return q; }, [&](glm::quat v) { q = v; }, target, 1.0f).setEase(Ease::Linear);
    tweens.to<glm::vec4>([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0, 1, 1), 1.0f)
        .setEase(Ease::Linear);
    // The short way from 350 to 10 is +20 degrees. The result is not wrapped, so it passes 360 and
    // ends at 370; without this setting 350 falls by 340 and is at 180 half-way.
    tweens.to<float>([&] { return angle; }, [&](float v) { angle = v; }, 10.0f, 1.0f)
        .setEase(Ease::Linear)
        .setShortestRotation();
    tweens.to<float>([&] { return longWay; }, [&](float v) { longWay = v; }, 10.0f, 1.0f).setEase(Ease::Linear);
    run(5);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-2f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(angle, 360.0f, 1e-3f);
    EXPECT_NEAR(longWay, 180.0f, 1e-3f);
    run(5);
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

// Callbacks may kill their own tween, start others and restart themselves mid-frame.
TEST_F(TweenBasics, CallbacksMayChangeTweensWhileTheyRun) {
    Box a, b, c;
    Tween selfKilling = moveX(a, 10.0f, 1.0f);
    // The callback captures the handle variable itself, so it is attached after that variable has
    // been initialised. The kill leaves x at 3.
    selfKilling.onUpdate([&] {
        if (a.x >= 3.0f) selfKilling.kill();
    });
    int chained = 0;
    moveX(b, 1.0f, 0.2f).onComplete([&] {
        for (int i = 0; i < 300; ++i) moveY(c, 5.0f, 0.5f);  // grows the pool while it is walked
        ++chained;
    });
    int rounds = 0;
    // Restarting from onComplete needs the record to be kept, so auto-kill is off. The third round
    // does not restart and leaves the tween complete.
    Tween again = moveY(b, 1.0f, 0.2f).setAutoKill(false);
    again.onComplete([&] {
        if (++rounds < 3) again.restart();
    });
    run(12);
    EXPECT_NEAR(a.x, 3.0f, 1e-4f);
    EXPECT_FALSE(selfKilling.isActive());
    EXPECT_EQ(chained, 1);
    EXPECT_FLOAT_EQ(c.y, 5.0f);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(again.isComplete());
}

TEST_F(TweenBasics, StaleHandlesAndSettings) {
    Box b;
    Tween old = moveX(b, 1.0f, 0.1f);
    run(2);
    EXPECT_FALSE(old.isActive());
    Tween fresh = moveY(b, 1.0f, 1.0f);  // may reuse the old record
    // Calls through a finished handle must not reach a tween that took over its record: five loops
    // would show up as a duration of 5.
    old.kill();
    old.setLoops(5);
    EXPECT_TRUE(fresh.isActive());
    EXPECT_FLOAT_EQ(fresh.duration(), 1.0f);

    tweens.settings().autoPlay = AutoPlay::None;
    Tween waiting = moveX(b, 5.0f, 1.0f);
    run(3);
    EXPECT_FLOAT_EQ(b.x, 1.0f);
    waiting.play();
    run(10);
    EXPECT_FLOAT_EQ(b.x, 5.0f);
    EXPECT_FALSE(Tween{}.isActive());
    Tween{}.kill();  // an empty handle does nothing
}

TEST(TweenManagerLife, HandlesOutlivingTheManagerDoNothing) {
    // The world is declared first because the manager is built on it, and t sits outside the inner
    // block so that it outlives the manager.
    World world;
    Tween t;
    float v = 0;
    {
        TweenManager tweens(world);
        EXPECT_EQ(world.service<TweenManager>(), &tweens);
        t = tweens.to<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    }
    EXPECT_EQ(world.service<TweenManager>(), nullptr);
    EXPECT_FALSE(t.isActive());
    t.kill();
    t.complete();
    world.frame(0.5f);  // the manager left the world's systems
    EXPECT_FLOAT_EQ(v, 0.0f);
}
