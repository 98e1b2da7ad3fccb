/*
 * Advances the World one step per call, by a fixed delta or by one measured from the caller's
 * clock. A stop request only sets a flag, which frame() checks on entry, after pumping events and
 * at the end. Each of these exits goes through finish(), after which further calls return false at
 * once. Focus changes set the pause state, which also decides how long the driver waits.
 */
#include "engine/platform/desktop/frame_loop.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameLoop::FrameLoop(World& world, Display& display, FrameLoopSettings settings)
    : world_(world), display_(display), settings_(settings) {
    settings_.fixedFps = std::clamp(settings_.fixedFps, 1, 1000);
}

double FrameLoop::frameTime() const { return 1.0 / settings_.fixedFps; }

double FrameLoop::elapsed() const {
    return settings_.simulatedClock ? double(frames_) * frameTime() : world_.time().unscaledTime;
}

bool FrameLoop::frame(double realNow) {
    if (finished_) return false;
    if (stopRequested_) {
        finish();
        return false;
    }
    frameStartedAt_ = realNow;
    double dt;
    if (settings_.simulatedClock) {
        dt = frameTime();
    } else {
        const int fps = std::max(1, world_.time().targetFrameRate);
        // The first frame has no earlier reading to subtract, so it assumes one target frame, 1/60
        // s at 60 fps.
        dt = lastRealNow_ ? realNow - *lastRealNow_ : 1.0 / fps;
    }
    lastRealNow_ = realNow;
    applyVsync();

    if (input_) {
        input_->beginFrame();
        input_->setScreenSize(glm::vec2(display_.pixelSize()));
    }
    if (events_) events_->pump();
    // A quit that arrived during the pump ends the loop before hooks, update or present, and this
    // frame is not counted.
    if (stopRequested_) {
        finish();
        return false;
    }
    // The time this frame will show. A simulated clock counts whole frames in double, so
    // long runs do not drift with the World's single-precision frame time.
    const double upcoming = settings_.simulatedClock
                                ? double(frames_ + 1) * frameTime()
                                : world_.time().unscaledTime + std::clamp(dt, 0.0, double(world_.time().maximumDeltaTime));
    for (auto& h : before_) h(upcoming);
    world_.frame(static_cast<float>(dt));
    ++frames_;
    const double shown = elapsed();
    for (auto& h : after_) h(shown);
    if (presenting_) display_.present();

    bool done = stopRequested_ || (settings_.maxFrames && frames_ >= *settings_.maxFrames);
    if (settings_.maxSeconds) {
        // A limit of 0.51 s at 60 fps is 30.6, so 31 frames run. Subtracting 1e-6 keeps a product
        // a hair above 30 from rounding up to 31.
        if (settings_.simulatedClock)
            done = done || frames_ >= static_cast<long long>(std::ceil(*settings_.maxSeconds * settings_.fixedFps - 1e-6));
        else
            done = done || world_.time().unscaledTime >= *settings_.maxSeconds;
    }
    if (done) {
        finish();
        return false;
    }
    return true;
}

double FrameLoop::secondsUntilNextFrame(double realNow) const {
    if (settings_.simulatedClock || finished_) return 0.0;
    // A paused (unfocused) window idles at a low rate instead of spinning.
    const int fps = paused_ ? 10 : std::max(1, world_.time().targetFrameRate);
    // Measured from the frame's start, so work already done shortens the wait: 10 ms into a 60 fps
    // frame leaves about 6.7 ms.
    return std::max(0.0, frameStartedAt_ + 1.0 / fps - realNow);
}

void FrameLoop::requestStop() { stopRequested_ = true; }

void FrameLoop::finish() {
    if (finished_) return;
    // Set before quit() so that a nested call returns early.
    finished_ = true;
    world_.quit();
}

void FrameLoop::focusChanged(bool focused) {
    // Repeated notifications are dropped, so the World hears pause() only on a change.
    if (paused_ == !focused) return;
    paused_ = !focused;
    world_.pause(paused_);
}

void FrameLoop::resized(glm::ivec2 windowSize) {
    if (!display_.fullscreen() && onResize_) onResize_(windowSize);
}

void FrameLoop::applyVsync() {
    const bool want = world_.time().vSync;
    // The optional starts empty and equals neither value, so the first frame always applies the
    // setting.
    if (vsyncApplied_ == want) return;
    display_.setVsync(want);
    vsyncApplied_ = want;
}

}  // namespace engine
