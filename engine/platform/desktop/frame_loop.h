// The one frame function that every platform loop calls. It never waits: the desktop
// driver (runDesktopLoop, desktop_loop.h) sleeps between frames, a browser calls frame()
// from its animation callback. Nothing here depends on SDL.
//
//   engine::FrameLoopSettings settings;
//   settings.simulatedClock = true;  settings.maxFrames = 120;
//   engine::FrameLoop loop(world, display, settings);
//   loop.setEventSource(&pump);
//   loop.addAfterRender([&](double t) { shots.capture(t, display); });
//   while (loop.frame(nowSeconds())) {}
//
// One frame: input frame start, platform events, before-frame hooks (scripted input), World::frame (updates,
// tweens, rendering), after-render hooks (read-back), present. Then the stop conditions.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/display.h"
#include "engine/platform/desktop/platform_events.h"

namespace engine {

struct FrameLoopSettings {
    bool simulatedClock = false;  // every frame lasts exactly 1/fps
    int fixedFps = 60;            // frame rate of the simulated clock
    std::optional<long long> maxFrames;
    std::optional<double> maxSeconds;  // simulated time (whole frames), or real unscaled time
};

class FrameLoop : public WindowListener {
public:
    // Receives the frame's time: on a simulated clock exactly frames / fps, else the
    // World's unscaled time.
    using Hook = std::function<void(double time)>;

    FrameLoop(World& world, Display& display, FrameLoopSettings settings);

    void setEventSource(EventSource* source) { events_ = source; }
    // The input state the events feed: its frame begins before events are pumped.
    void setInput(Input* input) { input_ = input; }
    // Runs before World::frame with the time the frame is about to reach.
    void addBeforeFrame(Hook hook) { before_.push_back(std::move(hook)); }
    // Runs after rendering, before present, with the time the frame reached.
    void addAfterRender(Hook hook) { after_.push_back(std::move(hook)); }
    // Whether frames are shown: a run that draws only some frames presents only those.
    void setPresenting(bool on) { presenting_ = on; }
    // Called when the window size changes while not fullscreen (to remember it).
    void setResizeHandler(std::function<void(glm::ivec2)> fn) { onResize_ = std::move(fn); }

    // Runs one frame; false once the loop has finished (quit, or a limit was reached).
    // The world hears quit() exactly once, when the loop finishes.
    bool frame(double realNowSeconds);
    // How long the desktop driver should sleep before the next frame to honour the target
    // frame rate; zero on a simulated clock.
    double secondsUntilNextFrame(double realNowSeconds) const;
    void requestStop();
    bool finished() const { return finished_; }
    long long frames() const { return frames_; }
    // Time the last frame showed: frames / fps on a simulated clock, else unscaled time.
    double elapsed() const;
    double frameTime() const;  // seconds one frame lasts on the simulated clock

    // WindowListener
    void quitRequested() override { requestStop(); }
    void focusChanged(bool focused) override;
    void resized(glm::ivec2 windowSize) override;
    void toggleFullscreen() override { display_.setFullscreen(!display_.fullscreen()); }

private:
    void finish();
    void applyVsync();

    World& world_;
    Display& display_;
    FrameLoopSettings settings_;
    EventSource* events_ = nullptr;
    Input* input_ = nullptr;
    std::vector<Hook> before_;
    std::vector<Hook> after_;
    std::function<void(glm::ivec2)> onResize_;
    std::optional<double> lastRealNow_;
    double frameStartedAt_ = 0.0;
    long long frames_ = 0;
    bool stopRequested_ = false;
    bool finished_ = false;
    bool paused_ = false;
    bool presenting_ = true;
    std::optional<bool> vsyncApplied_;
};

}  // namespace engine
