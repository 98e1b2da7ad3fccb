/*
 * Carries out the calls made on tween handles by finding the slot behind the handle and reading or
 * changing it. A handle whose tween or manager is gone finds no slot, so queries give false or
 * zero and other calls do nothing. Queries and settings look up any live tween, while control
 * calls use lookupTopLevel, which refuses one inside a sequence. Apart from pause, control calls
 * pass the slot index on to the manager, which may run callbacks.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {


// The token is tested because mgr_ is a plain pointer that would dangle after the manager's
// destruction; the manager resets the token in its destructor.
TweenManager* TweenHandle::manager() const { return alive_.expired() ? nullptr : mgr_; }

// --- queries ------------------------------------------------------------------------

bool TweenHandle::isActive() const { return TweenManager::lookup(*this) != nullptr; }

bool TweenHandle::isPlaying() const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return false;
    while (s->nested) s = &mgr_->slots_[s->parent];  // a nested tween plays with its sequence
    return s->playing;
}

bool TweenHandle::isComplete() const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return false;
    if (!s->nested) return s->complete;
    // A nested tween is judged by its position against its full length, not by the `complete` flag
    // that finish sets on top-level tweens.
    return s->started && !s->before && s->position >= mgr_->fullDuration(*s);
}

bool TweenHandle::isSequence() const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    return s && s->isSequence;
}

float TweenHandle::duration(bool includeLoops) const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return 0.0f;
    return includeLoops ? static_cast<float>(mgr_->fullDuration(*s)) : s->duration;
}

float TweenHandle::elapsed(bool includeLoops) const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s || !s->started || s->before) return 0.0f;
    // Returning here for a zero duration also keeps the division below from dividing by zero.
    if (includeLoops || s->duration <= 0.0f) return static_cast<float>(s->position);
    // With a 2 s loop, position 5 gives a loop start of 4 and 1 s elapsed. Position 4 gives 0 in
    // the loop and is reported as 2, the end of the loop just finished.
    const double loopStart = std::floor(s->position / s->duration) * s->duration;
    const double inLoop = s->position - loopStart;
    // On a loop edge the loop before has just ended.
    return static_cast<float>(inLoop <= 0.0 && s->position > 0.0 ? s->duration : inLoop);
}

int TweenHandle::completedLoops() const {
    const TweenManager::Slot* s = TweenManager::lookup(*this);
    return s ? static_cast<int>(mgr_->loopsDone(*s)) : 0;
}

// --- control ------------------------------------------------------------------------
// Each call keeps the manager busy, so that a tween killed by a callback it runs is
// released only after that callback has returned.

void TweenHandle::play() {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->playSlot(index_);
}

void TweenHandle::pause() {
    // Only a flag changes and no callback runs, so the manager need not be kept busy.
    if (TweenManager::Slot* s = TweenManager::lookupTopLevel(*this)) s->playing = false;
}

void TweenHandle::restart(bool includeDelay) {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->restartSlot(index_, includeDelay);
}

void TweenHandle::rewind() {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->rewindSlot(index_);
}

void TweenHandle::complete(bool withCallbacks) {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->completeSlot(index_, withCallbacks);
}

void TweenHandle::kill(bool complete) {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->killSlot(index_, complete, true);
}

void TweenHandle::gotoTime(float seconds, bool andPlay) {
    if (!TweenManager::lookupTopLevel(*this)) return;
    TweenManager::Busy busy(*mgr_);
    mgr_->gotoSlot(index_, seconds, andPlay);
}

// --- settings -----------------------------------------------------------------------

void TweenHandle::setEaseImpl(Ease ease, float overshoot, float period) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return;
    s->ease = ease;
    s->overshoot = overshoot;
    s->period = period;
    // An earlier curve is dropped, so that the latest setEase call decides.
    s->curve.reset();
}

void TweenHandle::setCurveImpl(AnimationCurve curve) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return;
    if (curve.empty()) {
        Log::warning("Tween: an empty curve eases linearly");
        s->curve.reset();
        s->ease = Ease::Linear;
        return;
    }
    s->curve = std::make_shared<const AnimationCurve>(std::move(curve));
}

void TweenHandle::setDelayImpl(float seconds) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s || s->nested || s->started) return;  // a sequence has already placed it
    // Negative and non-finite delays become 0. The countdown in delayLeft is set along with it, as
    // that is the part still to be waited.
    s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    s->delayLeft = s->delay;
}

void TweenHandle::setLoopsImpl(int loops, LoopType type) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s || s->nested) return;  // its length in the sequence is fixed
    // Any negative count means endless and is stored as -1; 0 is raised to 1, so a tween runs at
    // least once.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
}

void TweenHandle::setRealTimeImpl(bool on) {
    if (TweenManager::Slot* s = TweenManager::lookup(*this)) s->realTime = on;
}

void TweenHandle::setAutoKillImpl(bool on) {
    if (TweenManager::Slot* s = TweenManager::lookup(*this)) s->autoKill = on;
}

void TweenHandle::setTargetImpl(const Object* target) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return;
    s->target = target;
    s->hasTarget = target != nullptr;
    // The token tells whether the object still exists without touching the pointer, whose address
    // may later belong to a different object.
    s->targetToken = target ? target->token() : std::weak_ptr<char>{};
}

void TweenHandle::setHookImpl(Hook hook, std::function<void()> fn) {
    // There is one function for each hook: a second onComplete replaces the first, and an empty
    // function clears it.
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (!s) return;
    switch (hook) {
        case Hook::Start: s->onStart = std::move(fn); break;
        case Hook::Update: s->onUpdate = std::move(fn); break;
        case Hook::StepComplete: s->onStepComplete = std::move(fn); break;
        case Hook::Complete: s->onComplete = std::move(fn); break;
        case Hook::Kill: s->onKill = std::move(fn); break;
    }
}

Tween& Tween::setRelative(bool on) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (s && !s->started) s->relative = on;
    return *this;
}

Tween& Tween::from(bool relative) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    // This takes effect once. The property has by then been moved to its "from" value, and a
    // second capture would take that for the current value.
    if (s && !s->started && !s->fromSet && !s->isSequence) mgr_->captureFrom(*s, relative);
    return *this;
}

Tween& Tween::setShortestRotation(bool on) {
    TweenManager::Slot* s = TweenManager::lookup(*this);
    if (s && !s->started) s->shortest = on;
    return *this;
}

}  // namespace engine
