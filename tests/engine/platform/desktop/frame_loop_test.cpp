/*
 * Drives a FrameLoop by hand, passing the clock reading to frame() and checking what reaches the
 * world, the display and the registered hooks. Recorder sits in the scene and Events stands in for
 * the platform's queue. Both append to one string log, so a single comparison shows the order of
 * pumping, hooks, updates and pause or quit notices. Two tests use a simulated clock, where the
 * loop's own frame count decides time and length. The other two use real time values or window
 * notices.
 */
#include <gtest/gtest.h>

#include "engine/platform/desktop/frame_loop.h"

using namespace engine;

namespace {
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void update() override { log->push_back("update"); }
    void onApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void onApplicationQuit() override { log->push_back("quit"); }
};
// An empty optional leaves that limit off, so a test can end a run by frame count alone or by
// seconds alone.
FrameLoopSettings simulated(int fps, std::optional<long long> frames, std::optional<double> seconds) {
    FrameLoopSettings s;
    s.simulatedClock = true;
    s.fixedFps = fps;
    s.maxFrames = frames;
    s.maxSeconds = seconds;
    return s;
}
// log has no initial value and pump() writes through it, so it must be set before the first frame.
// during is optional and runs inside pump(), which lets a test raise a platform notice in the
// middle of a frame.
struct Events : EventSource {
    std::vector<std::string>* log;
    std::function<void()> during;
    void pump() override {
        log->push_back("pump");
        if (during) during();
    }
};
}  // namespace

TEST(FrameLoop, OneFrameRunsInOrderOnASimulatedClock) {
    std::vector<std::string> log;
    World world;
    world.sceneRoot().addChild("R")->addComponent<Recorder>(&log);
    NullDisplay display;
    FrameLoop loop(world, display, simulated(30, 3, std::nullopt));
    Events events;
    events.log = &log;
    loop.setEventSource(&events);
    std::vector<double> before, after;
    loop.addBeforeFrame([&](double t) { log.push_back("before"); before.push_back(t); });
    loop.addAfterRender([&](double t) { log.push_back("after"); after.push_back(t); });

    EXPECT_TRUE(loop.frame(123.0));  // the real clock is ignored
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "before", "update", "after"}));
    EXPECT_TRUE(loop.frame(0.0));
    // The frame that reaches the limit still runs in full and returns false. The call after it
    // does nothing, so the counts below stay at 3.
    EXPECT_FALSE(loop.frame(0.0));  // the third frame was the last
    EXPECT_FALSE(loop.frame(0.0));
    EXPECT_EQ(loop.frames(), 3);
    EXPECT_EQ(display.presented(), 3);
    EXPECT_EQ(world.time().frameCount, 3);
    // Three frames of 1/30 s make 0.1 s, although 123.0 was passed in first.
    EXPECT_NEAR(world.time().unscaledTime, 0.1, 1e-6);
    ASSERT_EQ(before.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(before[i], (i + 1) / 30.0, 1e-9);  // the time the frame is about to show
        EXPECT_NEAR(after[i], (i + 1) / 30.0, 1e-9);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);  // heard once, at the end
}

TEST(FrameLoop, StopsBySecondsOnWholeFrames) {
    World world;
    NullDisplay display;
    FrameLoop loop(world, display, simulated(60, std::nullopt, 1.0));
    while (loop.frame(0.0)) {
    }
    // Adding 1/60 sixty times in floating point may land on either side of 1.0, which would cost
    // or add a frame.
    EXPECT_EQ(loop.frames(), 60);  // not 59 or 61 from rounding

    // Long runs do not drift: ten minutes at 60 fps are exactly 36000 frames.
    World longWorld;
    FrameLoop longLoop(longWorld, display, simulated(60, std::nullopt, 600.0));
    while (longLoop.frame(0.0)) {
    }
    EXPECT_EQ(longLoop.frames(), 36000);
}

TEST(FrameLoop, QuitFocusAndVsyncFromThePlatform) {
    std::vector<std::string> log;
    World world;
    world.sceneRoot().addChild("R")->addComponent<Recorder>(&log);
    NullDisplay display;
    FrameLoop loop(world, display, {});
    world.time().vSync = false;
    Events events;
    events.log = &log;
    loop.setEventSource(&events);
    // Focus notices reach the components at once, before a frame has run.
    loop.focusChanged(false);
    loop.focusChanged(false);  // repeated notices are not repeated pauses
    loop.focusChanged(true);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(loop.frame(10.0));
    EXPECT_FALSE(display.vsync());
    EXPECT_NEAR(world.time().unscaledDeltaTime, 1 / 60.0, 1e-6);  // first real frame: one target frame
    EXPECT_TRUE(loop.frame(10.02));
    EXPECT_NEAR(world.time().unscaledDeltaTime, 0.02, 1e-6);
    // The last frame was at 10.02, so 5 ms of the 16.7 ms interval are used up and about 11.7 ms
    // remain.
    EXPECT_NEAR(loop.secondsUntilNextFrame(10.025), 1 / 60.0 - 0.005, 1e-6);

    loop.toggleFullscreen();
    EXPECT_TRUE(display.fullscreen());
    // The window closes while events are pumped: the frame does not run.
    events.during = [&] { loop.quitRequested(); };
    // Drops the entries of the two earlier frames, so the comparison below covers the closing
    // frame alone.
    log.clear();
    EXPECT_FALSE(loop.frame(10.04));
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "quit"}));
    EXPECT_TRUE(loop.finished());
}

TEST(FrameLoop, ResizeIsRememberedOnlyOutsideFullscreen) {
    World world;
    NullDisplay display;
    FrameLoop loop(world, display, {});
    std::vector<glm::ivec2> remembered;
    loop.setResizeHandler([&](glm::ivec2 s) { remembered.push_back(s); });
    loop.resized({800, 600});
    display.setFullscreen(true);
    loop.resized({1920, 1080});
    EXPECT_EQ(remembered, (std::vector<glm::ivec2>{{800, 600}}));
}
