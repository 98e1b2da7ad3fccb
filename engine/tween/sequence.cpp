/*
 * Builds a sequence's timeline out of start times held in its slot: tweens go through
 * TweenManager::nest, while gaps and callbacks edit the slot directly. Each call first asks
 * editableSequence and changes nothing if the handle is dead or the sequence has already run.
 * `duration` is the current end, `lastAdded` the start of the newest tween.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_manager.h"

namespace engine {

Sequence& Sequence::append(const TweenHandle& tween) {
    if (TweenManager::Slot* s = TweenManager::editableSequence(*this)) mgr_->nest(index_, tween, s->duration);
    return *this;
}

Sequence& Sequence::prepend(const TweenHandle& tween) {
    if (TweenManager::editableSequence(*this)) mgr_->nest(index_, tween, 0.0, true);
    return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    if (TweenManager::Slot* s = TweenManager::editableSequence(*this)) mgr_->nest(index_, tween, s->lastAdded);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const TweenHandle& tween) {
    if (TweenManager::editableSequence(*this)) mgr_->nest(index_, tween, std::isfinite(atSeconds) ? atSeconds : 0.0);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TweenManager::Slot* s = TweenManager::editableSequence(*this);
    // A gap is no item, only a later end: after a 0.5 s tween, 0.2 makes the next append start at
    // 0.7.
    if (s && std::isfinite(seconds) && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    TweenManager::Slot* s = TweenManager::editableSequence(*this);
    if (!s || !std::isfinite(seconds) || seconds <= 0.0f) return *this;
    for (auto& it : s->items) it.start += seconds;
    s->duration += seconds;
    // Shifted with the items, so that a following join still lines up with the same tween.
    s->lastAdded += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (TweenManager::Slot* s = TweenManager::editableSequence(*this))
        s->items.push_back(TweenManager::Item{s->duration, 0.0, TweenManager::kNone, std::move(fn)});
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
    TweenManager::Slot* s = TweenManager::editableSequence(*this);
    if (!s) return *this;
    const double at = std::isfinite(atSeconds) ? std::max(0.0f, atSeconds) : 0.0;
    s->items.push_back(TweenManager::Item{at, 0.0, TweenManager::kNone, std::move(fn)});
    // A callback placed past the end lengthens the timeline to its own time.
    s->duration = std::max(s->duration, static_cast<float>(at));
    return *this;
}

}  // namespace engine
