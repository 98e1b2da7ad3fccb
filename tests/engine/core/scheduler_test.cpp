/*
 * Runs delayed calls, repeating calls and coroutine routines by stepping a World with fixed frame
 * times. Work is handed to the world's scheduler, each frame moves game time by the scaled step
 * and real time by the full one, and whatever has come due runs inside that frame. Counters and
 * string logs show when, and in what order, things ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {
struct Owner : Component {};

// The references are kept in the coroutine frame across its waits, so the log has to live as long
// as the routine does.
Routine waits(std::vector<std::string>& log, World& w) {
    log.push_back("begin");
    co_await WaitSeconds{0.5f};
    log.push_back("half");
    co_await NextFrame{};
    log.push_back("frame");
    co_await EndOfFrame{};
    log.push_back("eof");
}

Routine child(std::vector<std::string>& log) {
    co_await WaitSeconds{0.2f};
    log.push_back("child");
}
Routine parent(std::vector<std::string>& log) {
    // The parent stays suspended until the child has run to its end, so "child" is logged first.
    co_await child(log);
    log.push_back("parent");
}
Routine realWait(bool& done) {
    co_await WaitRealSeconds{1.0f};
    done = true;
}
}  // namespace

TEST(Scheduler, DelayedCallsInGameAndRealTime) {
    World w;
    int game = 0, real = 0;
    w.scheduler().delayedCall(1.0f, [&] { ++game; });
    w.scheduler().delayedCall(1.0f, [&] { ++real; }, {.realTime = true});
    w.time().timeScale = 0.5f;
    // Thirty frames make one real second but only half a game second, so just the real-time call
    // is due. The next thirty complete the game second.
    for (int i = 0; i < 30; ++i) w.frame(1 / 30.f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    for (int i = 0; i < 30; ++i) w.frame(1 / 30.f);
    EXPECT_EQ(game, 1);
}

TEST(Scheduler, RepeatAndCancel) {
    World w;
    int n = 0;
    TaskId id = w.scheduler().repeating(0.1f, [&] { ++n; });
    for (int i = 0; i < 10; ++i) w.frame(0.1f);
    EXPECT_EQ(n, 10);
    w.scheduler().cancel(id);
    w.frame(0.1f);
    EXPECT_EQ(n, 10);
    EXPECT_FALSE(w.scheduler().running(id));
}

TEST(Scheduler, RoutineWaitsInOrder) {
    World w;
    std::vector<std::string> log;
    w.scheduler().start(waits(log, w));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    for (int i = 0; i < 4; ++i) w.frame(0.1f);
    EXPECT_EQ(log.size(), 1u);
    w.frame(0.1f);  // t = 0.5
    EXPECT_EQ(log.size(), 2u);
    // NextFrame resumes in this frame and EndOfFrame at the end of the same one, so a single step
    // adds both lines.
    w.frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "half", "frame", "eof"}));
}

TEST(Scheduler, NestedRoutineAndRealTimeIgnoresScale) {
    World w;
    std::vector<std::string> log;
    w.scheduler().start(parent(log));
    bool done = false;
    w.scheduler().start(realWait(done));
    // Both waits have already begun, so the scale must be applied frame by frame and not when a
    // wait starts.
    w.time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) w.frame(0.1f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.empty());
    w.time().timeScale = 1.0f;
    for (int i = 0; i < 3; ++i) w.frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST(Scheduler, OwnedWorkStopsWithOwner) {
    World w;
    Node* n = w.sceneRoot().addChild("N");
    auto* owner = n->addComponent<Owner>();
    int calls = 0;
    bool done = false;
    w.scheduler().delayedCall(0.5f, [&] { ++calls; }, {.owner = owner});
    w.scheduler().start(realWait(done), owner);
    // Only 0.1 s passes, so neither piece of work is due when its owner goes. The 2 s that follow
    // would have run both.
    w.frame(0.1f);
    n->destroy();
    for (int i = 0; i < 20; ++i) w.frame(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(done);
    // The work must be removed, not just skipped, or it would pile up as owners come and go.
    EXPECT_EQ(w.scheduler().pendingCount(), 0u);
}
