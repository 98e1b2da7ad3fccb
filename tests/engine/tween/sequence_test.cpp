/*
 * Checks sequences: timelines that hold tweens, pauses, callbacks and other sequences, and drive
 * them as one. A typical test builds tweens with the fixture's moveX and moveY, puts them in a
 * sequence, calls play(), steps the clock with run() and reads the Box values the tweens write. In
 * the tables of expected values each row is the state after one more step, so rows build on those
 * before them and cannot be reordered. Boxes and counters are captured by reference and have to
 * outlive the frames that use them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::Box;
using tween_test::TweenFixture;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, IntervalJoinInsertAndCallbackHitTheirTimes) {
    Box b, c;
    std::vector<std::int64_t> calledAt;
    Sequence s = tweens.sequence()
                     .append(moveX(b, 10.0f, 1.0f))
                     .join(moveY(b, 5.0f, 1.0f))
                     .appendInterval(0.5f)
                     .appendCallback([&] { calledAt.push_back(world.time().frameCount); })
                     .append(moveX(b, 0.0f, 1.0f))
                     .insert(0.25f, moveX(c, 1.0f, 0.5f));
    // The appended parts make 1 + 0.5 + 1 s. The joined tween starts together with the one
    // appended before it, and the inserted one ends at 0.75 s, so neither adds length.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    run(2, 0.25f);  // a sequence waits to be played
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    s.play();
    const std::int64_t f0 = world.time().frameCount;
    const struct {
        float x, y, cx;
        std::size_t calls;
    } at[] = {
        {2.5f, 1.25f, 0.0f, 0}, {5, 2.5f, 0.5f, 0}, {7.5f, 3.75f, 1, 0}, {10, 5, 1, 0},  // 0.25 .. 1.0
        {10, 5, 1, 0},                                                                 // interval
        {10, 5, 1, 1},                                                                 // 1.5: callback
        {7.5f, 5, 1, 1},         {5, 5, 1, 1},        {2.5f, 5, 1, 1},     {0, 5, 1, 1},
    };
    for (const auto& a : at) {
        run(1, 0.25f);
        SCOPED_TRACE(world.time().frameCount - f0);
        EXPECT_NEAR(b.x, a.x, 1e-4f);
        EXPECT_NEAR(b.y, a.y, 1e-4f);
        EXPECT_NEAR(c.x, a.cx, 1e-4f);
        EXPECT_EQ(calledAt.size(), a.calls);
    }
    // The callback sits behind the first tween and the interval, at 1.5 s, which is the sixth step
    // of 0.25 s.
    EXPECT_EQ(calledAt, (std::vector<std::int64_t>{f0 + 6}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, EaseOfTheWholeSequence) {
    Box b;
    tweens.sequence().append(moveX(b, 1.0f, 1.0f)).append(moveY(b, 1.0f, 1.0f)).setEase(Ease::InQuad).play();
    const struct {
        float x, y;
    } at[] = {{0.125f, 0}, {0.5f, 0}, {1, 0.125f}, {1, 1}};  // timeline = 2 * (t / 2)^2
    // The ease bends the time of the whole 2 s timeline, not of each tween. At 1.5 s the timeline
    // stands at 2 * 0.75^2 = 1.125, so x is finished and y has done 0.125.
    for (const auto& a : at) {
        run(1, 0.5f);
        EXPECT_NEAR(b.x, a.x, 1e-4f);
        EXPECT_NEAR(b.y, a.y, 1e-4f);
    }
}

TEST_F(SequenceTest, BackAndForthLoops) {
    Box b;
    int calls = 0, steps = 0;
    Sequence s = tweens.sequence()
                     .append(moveX(b, 10.0f, 1.0f))
                     .appendCallback([&] { ++calls; })
                     .append(moveY(b, 10.0f, 1.0f))
                     .setLoops(2, LoopType::Yoyo)
                     .onStepComplete([&] { ++steps; });
    s.play();
    const struct {
        float x, y;
        int calls;
    } at[] = {{5, 0, 0}, {10, 0, 1}, {10, 5, 1}, {10, 10, 1}, {10, 5, 1}, {10, 0, 2}, {5, 0, 2}, {0, 0, 2}};
    // The callback lies at 1 s on the timeline. It is passed on the second step going forward, and
    // again on the sixth, when 3 s of play have come back to that point.
    for (const auto& a : at) {
        run(1, 0.5f);  // a callback runs when passed in either direction
        EXPECT_NEAR(b.x, a.x, 1e-4f);
        EXPECT_NEAR(b.y, a.y, 1e-4f);
        EXPECT_EQ(calls, a.calls);
    }
    run(1, 0.5f);
    // Each direction counts as a loop of its own, so there and back make two.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.isActive());
}

// Each loop starts from the values the sequence first found, even where two of its tweens
// write the same property one after the other.
TEST_F(SequenceTest, RestartLoopsGoBackToTheStartValues) {
    Box b;
    b.x = 1;
    int atZero = 0;
    Sequence s = tweens.sequence()
                     .append(moveX(b, 10.0f, 1.0f))
                     .append(moveX(b, 5.0f, 1.0f).setRelative())
                     .insertCallback(0.0f, [&] { ++atZero; })
                     .setLoops(3);
    s.play();
    // x runs from 1 to 10 in the first second and, by the relative 5, on to 15 in the next. The
    // fifth value is 5.5 again, half-way from 1 to 10; a loop that started from the 15 it had
    // reached would give other numbers.
    const float want[] = {5.5f, 10, 12.5f, 15, 5.5f, 10, 12.5f, 15, 5.5f};
    for (float w : want) {
        run(1, 0.5f);
        EXPECT_NEAR(b.x, w, 1e-4f);
    }
    // Once at the start of each loop; the third began at 4 s and the steps stop at 4.5 s.
    EXPECT_EQ(atZero, 3);
}

TEST_F(SequenceTest, RewindAndRestartRestoreInReverseOrder) {
    Box b;
    int atZero = 0, completed = 0;
    Sequence s = tweens.sequence()
                     .insertCallback(0.0f, [&] { ++atZero; })
                     .append(moveX(b, 10.0f, 1.0f))
                     .append(moveX(b, 20.0f, 1.0f))
                     .setAutoKill(false)
                     .onComplete([&] { ++completed; });
    s.play();
    run(3, 0.5f);
    EXPECT_NEAR(b.x, 15.0f, 1e-4f);
    EXPECT_EQ(atZero, 1);
    // The second tween started from 10 and the first from 0. Undoing the second and then the first
    // leaves 0; the other order would leave x at 10.
    s.rewind();
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FALSE(s.isPlaying());
    // Rewinding also pauses, so frames pass without moving anything until restart().
    run(2, 0.5f);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    s.restart();
    run(1, 0.5f);
    EXPECT_NEAR(b.x, 5.0f, 1e-4f);
    EXPECT_EQ(atZero, 2);
    s.complete();
    EXPECT_FLOAT_EQ(b.x, 20.0f);
    EXPECT_EQ(completed, 1);
    // Still possible after completion because setAutoKill(false) keeps the sequence alive. 1.5 s
    // is half-way through the second tween, from 10 to 20.
    s.gotoTime(1.5f);
    EXPECT_NEAR(b.x, 15.0f, 1e-4f);
    EXPECT_EQ(atZero, 2);  // jumps run no callbacks
}

// A step that takes no time (an opacity set at 0.08 s) must come undone on rewind too.
TEST_F(SequenceTest, InstantStepsAreUndoneOnRewind) {
    Box alpha, pos;
    Sequence s = tweens.sequence()
                     .insert(0.0f, moveX(pos, 60.0f, 0.4f))
                     .insert(0.08f, moveX(alpha, 1.0f, 0.0f))
                     .setAutoKill(false);
    s.play();
    run(1, 0.04f);
    EXPECT_FLOAT_EQ(alpha.x, 0.0f);
    run(1, 0.04f);
    EXPECT_FLOAT_EQ(alpha.x, 1.0f);
    // Runs past the end at 0.4 s. Without setAutoKill(false) the sequence would be gone by then
    // and could not be restarted.
    run(10, 0.04f);
    EXPECT_FLOAT_EQ(pos.x, 60.0f);
    s.restart();
    EXPECT_FLOAT_EQ(alpha.x, 0.0f);
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    // Two steps reach 0.08 s again, so the instant step has to take effect a second time after
    // being undone.
    run(2, 0.04f);
    EXPECT_FLOAT_EQ(alpha.x, 1.0f);
}

TEST_F(SequenceTest, NestedTweensAndSequencesFollowTheirParent) {
    Box b;
    Tween looping = moveY(b, 4.0f, 1.0f).setLoops(2, LoopType::Yoyo);
    Tween inner = moveX(b, 10.0f, 1.0f).setDelay(0.5f);
    Sequence sub = tweens.sequence().append(inner);
    Sequence outer = tweens.sequence().append(looping).append(sub);
    // The yoyo tween takes two loops of 1 s, and the inner sequence 0.5 s of delay plus 1 s of
    // movement.
    EXPECT_FLOAT_EQ(outer.duration(), 3.5f);  // the delay became part of the timeline
    Box other;
    Sequence once = tweens.sequence().append(moveX(other, 1.0f, 0.5f).setLoops(-1));
    EXPECT_FLOAT_EQ(once.duration(), 0.5f);  // endless loops run once inside a sequence
    {
        LogCapture cap;
        // Neither call takes effect: each part follows its parent's timeline, and the handle stays
        // active below.
        inner.play();
        inner.kill();  // only the sequence controls it
        EXPECT_TRUE(cap.contains("controlled by its sequence"));
    }
    EXPECT_TRUE(inner.isActive());
    outer.play();
    const struct {
        float dt, x, y;
    } at[] = {{1.0f, 0, 4}, {1.0f, 0, 0}, {0.5f, 0, 0}, {0.5f, 5, 0}, {0.5f, 10, 0}};
    // After 2 s the yoyo is back at 0, the next 0.5 s is the inner delay, and only then does x
    // move.
    for (const auto& a : at) {
        run(1, a.dt);
        EXPECT_NEAR(b.x, a.x, 1e-4f);
        EXPECT_NEAR(b.y, a.y, 1e-4f);
    }
    EXPECT_FALSE(outer.isActive());
    EXPECT_FALSE(sub.isActive());  // gone with its parent
    EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTest, ContentsAreFixedOnceRunning) {
    Box b;
    Tween running = moveX(b, 1.0f, 1.0f);
    Sequence s = tweens.sequence().append(moveY(b, 1.0f, 1.0f));
    run(1);
    LogCapture cap;
    Sequence other = tweens.sequence().append(running);  // already running on its own
    // The tween was refused, so the new sequence stays empty with a length of zero.
    EXPECT_FLOAT_EQ(other.duration(), 0.0f);
    s.play();
    run(1);
    s.append(moveY(b, 5.0f, 1.0f));
    EXPECT_TRUE(cap.contains("fixed once it has run"));
    // The late append changed nothing: the length is still that of the single tween.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    Sequence child = tweens.sequence();
    child.append(child);  // never its own child, nor its parent's parent
    Sequence parent = tweens.sequence().append(child);
    child.append(parent);
    EXPECT_FLOAT_EQ(child.duration(), 0.0f);
    EXPECT_TRUE(cap.contains("not its own parent"));
}

TEST_F(SequenceTest, KillingASequenceKillsItsContents) {
    Box b;
    int killed = 0, childCompleted = 0;
    Tween child = moveX(b, 10.0f, 1.0f).onComplete([&] { ++childCompleted; });
    Sequence s = tweens.sequence().append(child).onKill([&] { ++killed; });
    s.play();
    run(3);
    s.kill();
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(child.isActive());
    run(10);
    // x stays where the kill found it, after 0.3 s of a one-second move to 10. Being killed is not
    // completing, so the child's onComplete does not run.
    EXPECT_NEAR(b.x, 3.0f, 1e-4f);
    EXPECT_EQ(childCompleted, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// A nested tween whose node is destroyed stops writing; the rest of the sequence goes on.
TEST_F(SequenceTest, NestedTweenOfADestroyedNodeIsSkipped) {
    Node* n = world.sceneRoot().addChild("N");
    Box b;
    // The getter and setter hold a bare node pointer. setTarget ties the tween to that node, which
    // is how it can be skipped once the node is destroyed.
    Tween onNode = tweens.to<float>([n] { return n->localPosition().x; },
                                    [n](float v) { n->setLocalPosition({v, 0, 0}); }, 10.0f, 1.0f)
                       .setTarget(n);
    Sequence s = tweens.sequence().append(onNode).join(moveY(b, 1.0f, 1.0f)).appendCallback([] {});
    bool done = false;
    s.onComplete([&] { done = true; }).play();
    run(2);
    n->destroy();
    // Eleven frames in all, just over the sequence's one second.
    run(9);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(b.y, 1.0f);
}

TEST_F(SequenceTest, PrependAndAutoPlay) {
    Box b;
    // Set before the sequence is made, so that it starts without a call to play().
    tweens.settings().autoPlay = AutoPlay::All;
    // Each prepend pushes what is already there back: y moves from 0 to 0.5 s, the pause lasts
    // until 1 s, and x moves from 1 to 2 s.
    Sequence s = tweens.sequence().append(moveX(b, 10.0f, 1.0f)).prependInterval(0.5f).prepend(moveY(b, 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    run(5);  // played without being told
    EXPECT_FLOAT_EQ(b.y, 2.0f);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    run(10);
    EXPECT_FLOAT_EQ(b.x, 5.0f);
}

TEST_F(SequenceTest, CompleteRunsInnerCallbacksOnlyWhenAsked) {
    Box b;
    int quiet = 0, loud = 0, done = 0;
    Sequence a = tweens.sequence().append(moveX(b, 1.0f, 1.0f)).appendCallback([&] { ++quiet; });
    Sequence c = tweens.sequence().appendInterval(1.0f).appendCallback([&] { ++loud; }).onComplete([&] { ++done; });
    // The plain form jumps to the end values and skips callbacks placed on the timeline; passing
    // true runs them as well.
    a.complete();
    c.complete(true);
    EXPECT_FLOAT_EQ(b.x, 1.0f);
    EXPECT_EQ(quiet, 0);
    EXPECT_EQ(loud, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(a.isActive());
}

// A frame longer than several loops lands where it should and counts every loop.
TEST_F(SequenceTest, AStepLongerThanSeveralLoops) {
    Box b;
    int steps = 0, calls = 0;
    tweens.sequence()
        .append(moveX(b, 10.0f, 0.2f))
        .appendCallback([&] { ++calls; })
        .setLoops(10)
        .onStepComplete([&] { ++steps; })
        .play();
    // 1.1 s is five loops of 0.2 s and half of a sixth, hence x at 5. The fixture raises
    // maximumDeltaTime to 10, so a frame this long is not cut short.
    run(1, 1.1f);
    EXPECT_NEAR(b.x, 5.0f, 1e-3f);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(calls, 5);  // the callback at the end of each loop passed
}

// A callback may kill or restart the sequence that runs it; the pass stops there.
TEST_F(SequenceTest, CallbackStoppingItsOwnSequence) {
    Box b, c;
    // Made as a named variable first, because the callback below captures it by reference to kill
    // it.
    Sequence killer = tweens.sequence();
    killer.append(moveX(b, 1.0f, 0.5f)).appendCallback([&] { killer.kill(); }).append(moveY(b, 1.0f, 0.5f));
    killer.play();
    int rounds = 0;
    Sequence again = tweens.sequence().setAutoKill(false);
    // The first two calls restart the sequence and the third lets it finish, so three rounds of
    // 0.5 s fit in the 2 s run below.
    again.append(moveX(c, 1.0f, 0.5f)).appendCallback([&] {
        if (++rounds < 3) again.restart();
    });
    again.play();
    run(20);
    EXPECT_FALSE(killer.isActive());
    EXPECT_FLOAT_EQ(b.x, 1.0f);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
}

// A "from" tween shows its start as soon as it is made and can still be put in a sequence.
TEST_F(SequenceTest, FromTweensNest) {
    Box b;
    b.y = 5;
    // The offset gives a start of 5 - 20 = -15 and an end at 5, the value y had. The start shows
    // at once although the tween's turn comes only after the 0.5 s interval.
    Sequence s = tweens.sequence().appendInterval(0.5f).append(moveY(b, -20.0f, 0.5f).from(true));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    EXPECT_FLOAT_EQ(b.y, -15.0f);
    s.setAutoKill(false).play();
    run(5);
    EXPECT_FLOAT_EQ(b.y, -15.0f);
    run(5);
    EXPECT_FLOAT_EQ(b.y, 5.0f);
    // Rewinding goes back to the tween's start of -15, not to the 5 that y held before the tween
    // was made.
    s.rewind();
    EXPECT_FLOAT_EQ(b.y, -15.0f);
}
