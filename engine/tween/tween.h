// Handles to tweens run by a TweenManager. A handle is a small value (slot index plus
// generation): once its tween is killed, finished with auto-kill, or its target destroyed,
// every query reads false and every call does nothing.
//
//   Tween t = tweens.to<float>(getSize, setSize, 6.0f, 0.3f).setEase(Ease::OutQuint);
//   t.setLoops(2, LoopType::Yoyo).onComplete([] { ... });
//   if (t.isPlaying()) t.kill();
//
// Settings (ease, delay, loops, relative, from, target, time mode, callbacks) are made right
// after creation, before the tween first runs; a tween put in a sequence takes its settings in
// with it. Callbacks must not replace themselves while running.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenManager;

enum class LoopType : std::uint8_t {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop runs backwards
};

class TweenHandle {
public:
    TweenHandle() = default;

    bool isActive() const;    // exists: not killed (a finished tween kept by setAutoKill(false) is)
    bool isPlaying() const;
    bool isComplete() const;
    bool isSequence() const;
    // Seconds, delay excluded; infinity for endless loops, 0 for an empty handle.
    float duration(bool includeLoops = true) const;
    float elapsed(bool includeLoops = true) const;
    int completedLoops() const;

    void play();
    void pause();
    // Back to the start values and playing again (after its delay again, unless told not to).
    void restart(bool includeDelay = true);
    // Back to the start values, paused.
    void rewind();
    // Jumps to the end values and finishes: onComplete runs, then auto-kill applies. Endless
    // loops finish at the end of the current loop. Callbacks placed inside a sequence and the
    // callbacks of nested tweens run only when asked.
    void complete(bool withCallbacks = false);
    // Stops the tween for good (after completing it when asked). onKill runs.
    void kill(bool complete = false);
    // Puts the tween at a time (loops included), without callbacks.
    void gotoTime(float seconds, bool andPlay = false);

    void reset() { *this = TweenHandle{}; }
    explicit operator bool() const { return isActive(); }
    bool operator==(const TweenHandle& o) const { return mgr_ == o.mgr_ && index_ == o.index_ && gen_ == o.gen_; }

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* mgr, std::weak_ptr<char> alive, std::uint32_t index, std::uint32_t gen)
        : mgr_(mgr), alive_(std::move(alive)), index_(index), gen_(gen) {}
    TweenManager* manager() const;  // null once the manager is gone

    void setEaseImpl(Ease ease, float overshoot, float period);
    void setCurveImpl(AnimationCurve curve);
    void setDelayImpl(float seconds);
    void setLoopsImpl(int loops, LoopType type);
    void setRealTimeImpl(bool on);
    void setAutoKillImpl(bool on);
    void setTargetImpl(const Object* target);
    enum class Hook : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
    void setHookImpl(Hook hook, std::function<void()> fn);

    TweenManager* mgr_ = nullptr;
    std::weak_ptr<char> alive_;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

// Chainable settings shared by single tweens and sequences.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    TweenOptions() = default;
    Self& setEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f) {
        setEaseImpl(ease, overshoot, period);
        return self();
    }
    // A keyframe curve as the ease: its time span is the tween's, its values the progress.
    Self& setEase(AnimationCurve curve) {
        setCurveImpl(std::move(curve));
        return self();
    }
    Self& setDelay(float seconds) {
        setDelayImpl(seconds);
        return self();
    }
    // loops: how many times it runs; -1 runs without end (inside a sequence: once).
    Self& setLoops(int loops, LoopType type = LoopType::Restart) {
        setLoopsImpl(loops, type);
        return self();
    }
    // Real time ignores the world's time scale.
    Self& setRealTime(bool on = true) {
        setRealTimeImpl(on);
        return self();
    }
    // Off: a finished tween stays (paused at its end) for restart or rewind.
    Self& setAutoKill(bool on) {
        setAutoKillImpl(on);
        return self();
    }
    // Binds the tween to an object: it stops, without callbacks, once the object is destroyed,
    // and TweenManager::kill(target) reaches it.
    Self& setTarget(const Object* target) {
        setTargetImpl(target);
        return self();
    }
    Self& onStart(std::function<void()> fn) { return hook(Hook::Start, std::move(fn)); }
    Self& onUpdate(std::function<void()> fn) { return hook(Hook::Update, std::move(fn)); }
    Self& onStepComplete(std::function<void()> fn) { return hook(Hook::StepComplete, std::move(fn)); }
    Self& onComplete(std::function<void()> fn) { return hook(Hook::Complete, std::move(fn)); }
    Self& onKill(std::function<void()> fn) { return hook(Hook::Kill, std::move(fn)); }
    Self& play() {
        TweenHandle::play();
        return self();
    }
    Self& pause() {
        TweenHandle::pause();
        return self();
    }

protected:
    TweenOptions(TweenManager* mgr, std::weak_ptr<char> alive, std::uint32_t index, std::uint32_t gen)
        : TweenHandle(mgr, std::move(alive), index, gen) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& hook(Hook h, std::function<void()> fn) {
        setHookImpl(h, std::move(fn));
        return self();
    }
};

// A tween of one property.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // The end value is added to the start value.
    Tween& setRelative(bool on = true);
    // Runs from the given end value to the current value instead: the property takes the
    // "from" value at once (with `relative`, the current value plus it).
    Tween& from(bool relative = false);
    // Values are angles in degrees and turn the short way (at most 180 per component);
    // with from(), set this first.
    Tween& setShortestRotation(bool on = true);

private:
    friend class TweenManager;
    Tween(TweenManager* mgr, std::weak_ptr<char> alive, std::uint32_t index, std::uint32_t gen)
        : TweenOptions(mgr, std::move(alive), index, gen) {}
};

}  // namespace engine
