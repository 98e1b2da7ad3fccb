/*
 * Owns the slots behind all tween handles and steps the active ones in postUpdate. A slot comes
 * from allocate, is listed in active_ by make or sequence, and may be handed to a sequence by
 * nest. Killing only marks it: while depth_ is above zero it waits in pendingRelease_, until flush
 * unlists it and release returns it to free_. Killing also raises the slot's generation, which
 * cuts off old handles. Callbacks may kill or restart the tween that runs them, so `killed` and
 * `epoch` are checked again afterwards.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
TweenManager::TweenManager(World& world, std::size_t capacity) : world_(world) {
    free_.reserve(capacity);
    active_.reserve(capacity);
    pendingRelease_.reserve(capacity);
    world_.addSystem(this);
    world_.provide(this);
}

TweenManager::~TweenManager() {
    world_.removeSystem(this);
    world_.withdraw(this);
    // Nothing runs from here on: no onKill, no writes into objects that may be gone.
    alive_.reset();
}

// --- records ------------------------------------------------------------------------

std::uint32_t TweenManager::allocate() {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[i];
    // The generation must outlive the wipe below: if it began again at the same number, an old
    // handle to this index could match the new tween.
    const std::uint32_t gen = s.gen;
    std::vector<Item> items = std::move(s.items);  // keep its capacity for the next sequence
    items.clear();
    s = Slot{};
    s.gen = gen;
    s.items = std::move(items);
    s.used = true;
    s.autoKill = settings_.autoKill;
    s.realTime = settings_.realTimeByDefault;
    s.loopType = settings_.defaultLoopType;
    s.armedFrame = world_.time().frameCount;
    return i;
}

TweenManager::Slot* TweenManager::resolve(std::uint32_t index, std::uint32_t gen) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    // A killed slot reads as gone at once, even while it still waits to be released.
    return (s.used && !s.killed && s.gen == gen) ? &s : nullptr;
}

TweenManager::Slot* TweenManager::resolve(const TweenHandle& h) { return resolve(h.index_, h.gen_); }

TweenManager::Slot* TweenManager::lookup(const TweenHandle& h) {
    TweenManager* m = h.manager();
    return m ? m->resolve(h) : nullptr;
}

TweenManager::Slot* TweenManager::lookupTopLevel(const TweenHandle& h) {
    Slot* s = lookup(h);
    if (s && s->nested) {
        Log::warning("Tween: a tween inside a sequence is controlled by its sequence");
        return nullptr;
    }
    return s;
}

void TweenManager::arm(Slot& s) { s.armedFrame = world_.time().frameCount; }

Tween TweenManager::make(std::unique_ptr<TweenProperty> property, glm::vec4 end, float duration) {
    const std::uint32_t i = allocate();
    Slot& s = slots_[i];
    s.property = std::move(property);
    s.endParam = end;
    // Negative, infinite and NaN durations all become 0.
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    s.ease = settings_.defaultEase;
    s.overshoot = settings_.defaultOvershoot;
    s.period = settings_.defaultPeriod;
    s.playing = settings_.autoPlay == AutoPlay::Tweens || settings_.autoPlay == AutoPlay::All;
    active_.push_back(i);
    return Tween(this, alive_, i, s.gen);
}

Tween TweenManager::counter(int from, int to, float duration, std::function<void(int)> set) {
    // There is no property to read, so the getter gives the fixed start number.
    return this->to<int>([from] { return from; }, std::move(set), to, duration);
}

Sequence TweenManager::sequence() {
    const std::uint32_t i = allocate();
    Slot& s = slots_[i];
    s.isSequence = true;
    // The default ease is not used here: it would bend the time of the whole timeline on top of
    // each nested tween's own ease.
    s.ease = Ease::Linear;
    s.playing = settings_.autoPlay == AutoPlay::Sequences || settings_.autoPlay == AutoPlay::All;
    active_.push_back(i);
    return Sequence(this, alive_, i, s.gen);
}

// --- nesting ------------------------------------------------------------------------

bool TweenManager::nest(std::uint32_t seq, const TweenHandle& h, double at, bool prepend) {
    // The manager is compared first, since an index and generation from another manager could
    // happen to match a slot here.
    Slot* child = (h.manager() == this) ? resolve(h) : nullptr;
    if (!child) {
        Log::warning("Sequence: ignored a tween that is gone or belongs to another manager");
        return false;
    }
    const std::uint32_t c = h.index_;
    bool loop = (c == seq);
    // Climbs from the sequence through its parents to see whether the child is one of them. If A
    // is already inside B, adding B to A meets B on the way up and is refused; otherwise the
    // parent chain would become a circle.
    for (std::uint32_t p = slots_[seq].parent; p != kNone && !loop; p = slots_[p].parent) loop = (p == c);
    if (loop || child->nested || child->started) {
        Log::warning("Sequence: a tween can join one sequence, before it has run, and not its own parent");
        return false;
    }
    Slot& s = slots_[seq];
    child->nested = true;  // before measuring: endless loops run once inside a sequence
    const double length = fullDuration(*child);
    // The child's delay becomes part of its start. Appended at 2 with delay 0.5 and length 1, it
    // runs from 2.5 to 3.5. Prepended, it starts at 0.5 and moves everything else by 1.5, so a 2 s
    // sequence becomes 3.5 s long.
    const double start = prepend ? child->delay : std::max(0.0, at) + child->delay;
    if (prepend) {
        const double shift = start + length;
        for (Item& it : s.items) it.start += shift;
        s.duration += static_cast<float>(shift);
    }
    child->parent = seq;
    child->playing = false;
    // The delay now lives in the item's start and would count twice if it stayed here.
    child->delay = 0.0f;
    child->delayLeft = 0.0;
    // The child is still listed in active_; this has the next flush take it out, as its sequence
    // drives it from now on.
    activeDirty_ = true;
    s.items.push_back(Item{start, length, c, {}});
    s.lastAdded = start;
    s.duration = std::max(s.duration, static_cast<float>(start + length));
    return true;
}

TweenManager::Slot* TweenManager::editableSequence(const TweenHandle& h) {
    TweenManager::Slot* s = lookup(h);
    if (!s || !s->isSequence) return nullptr;
    if (s->started) {
        Log::warning("Sequence: contents are fixed once it has run");
        return nullptr;
    }
    return s;
}

// --- control ------------------------------------------------------------------------

void TweenManager::playSlot(std::uint32_t i) {
    Slot& s = slots_[i];
    // A completed tween does not play again from here; restart, rewind or gotoTime must clear
    // `complete` first.
    if (s.playing || s.complete) return;
    s.playing = true;
    arm(s);
}

void TweenManager::rewindSlot(std::uint32_t i) {
    Slot& s = slots_[i];
    // A new epoch tells a completeSlot or finish further up the call stack that a callback has
    // taken the tween over.
    ++s.epoch;
    if (s.started) applyPosition(i, 0.0, false, true);
    Slot& r = slots_[i];
    r.position = 0.0;
    r.before = true;
    r.playing = false;
    r.complete = false;
    // The next run counts as a new one: onStart may fire again and the whole delay is waited
    // again.
    r.startFired = false;
    r.delayLeft = r.delay;
}

void TweenManager::restartSlot(std::uint32_t i, bool includeDelay) {
    rewindSlot(i);
    Slot& s = slots_[i];
    // Rewinding can write the property, and the setter is user code that may kill the tween.
    if (s.killed) return;
    if (!includeDelay) s.delayLeft = 0.0;
    s.playing = true;
    arm(s);
}

void TweenManager::completeSlot(std::uint32_t i, bool withCallbacks) {
    Slot& s = slots_[i];
    if (s.complete) return;
    ++s.epoch;
    double end = fullDuration(s);
    // An endless tween has no end to jump to, so the end of its current loop is used: with 2 s
    // loops at position 5, loop 2 gives 6.
    if (!std::isfinite(end)) {
        const LoopPoint p = locate(s, s.position);
        end = static_cast<double>(p.loop + 1) * s.duration;
    }
    s.delayLeft = 0.0;
    const std::uint32_t epoch = s.epoch;
    // A tween completed before it ever ran still gets its onStart ahead of onComplete. If that
    // callback kills or restarts the tween, the completion is dropped.
    if (!s.startFired) {
        s.startFired = true;
        if (s.onStart) s.onStart();
        if (s.killed || s.epoch != epoch) return;
    }
    applyPosition(i, end, withCallbacks, false);
    if (!s.killed && s.epoch == epoch) finish(i);  // unless a callback took over
}

void TweenManager::gotoSlot(std::uint32_t i, double seconds, bool andPlay) {
    Slot& s = slots_[i];
    ++s.epoch;
    s.delayLeft = 0.0;
    s.complete = false;
    applyPosition(i, std::isfinite(seconds) ? seconds : 0.0, false, false);
    Slot& r = slots_[i];
    if (r.killed) return;
    const double full = fullDuration(r);
    // Landing at or past the end marks the tween complete without finish, so onComplete and
    // auto-kill do not happen and the slot stays in use.
    if (std::isfinite(full) && r.position >= full) {
        r.complete = true;
        r.playing = false;
        return;
    }
    r.playing = andPlay;
    if (andPlay) arm(r);
}

// Marks the end of a top-level run: onComplete, then auto-kill unless a callback restarted it.
void TweenManager::finish(std::uint32_t i) {
    Slot& s = slots_[i];
    s.playing = false;
    s.complete = true;
    const std::uint32_t epoch = s.epoch;
    if (s.onComplete) s.onComplete();
    if (!s.killed && s.epoch == epoch && s.complete && s.autoKill) killSlot(i, false, true);
}

void TweenManager::killSlot(std::uint32_t i, bool complete, bool callbacks) {
    Slot& s = slots_[i];
    // Makes a repeated kill harmless, such as one from the tween's own onKill.
    if (s.killed || !s.used) return;
    if (complete && !s.nested) {
        completeSlot(i, false);
        // Completing may already have killed it, through auto-kill or a callback.
        if (slots_[i].killed) return;
    }
    // All of this state is set before onKill, so the callback already sees the tween as gone.
    s.killed = true;
    s.playing = false;
    ++s.gen;  // handles read empty from now on
    ++s.epoch;
    activeDirty_ = true;
    for (const Item& it : s.items)
        if (it.child != kNone) killSlot(it.child, false, false);
    if (callbacks && s.onKill) s.onKill();
    // A nested slot is released along with its sequence; queued here as well, it would enter free_
    // twice.
    if (!s.nested) pendingRelease_.push_back(i);
    if (depth_ == 0) flush();
}

void TweenManager::release(std::uint32_t i) {
    Slot& s = slots_[i];
    for (const Item& it : s.items)
        if (it.child != kNone) release(it.child);
    // The emptied list goes back into the slot with its storage, which allocate hands on to the
    // next user.
    std::vector<Item> items = std::move(s.items);
    items.clear();
    const std::uint32_t gen = s.gen;
    s = Slot{};
    s.gen = gen;
    s.items = std::move(items);
    // Freed last, so that a tween made by a destructor during the wipe cannot be given this slot.
    free_.push_back(i);
}

void TweenManager::flush() {
    if (depth_ != 0) return;
    // Dropped records leave the active list first, so that a tween made while releasing
    // (destructors of captured objects may call back into us) is not listed twice.
    ++depth_;
    if (activeDirty_) {
        activeDirty_ = false;
        std::erase_if(active_, [this](std::uint32_t i) {
            const Slot& s = slots_[i];
            return !s.used || s.killed || s.nested;
        });
    }
    // Destructors run by release may kill more tweens. With depth_ raised those are only queued,
    // and this loop picks them up.
    while (!pendingRelease_.empty()) {
        const std::uint32_t i = pendingRelease_.back();
        pendingRelease_.pop_back();
        release(i);
    }
    --depth_;
}

int TweenManager::kill(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int n = 0;
    // Goes by index with the size read anew, because callbacks may add tweens and grow active_.
    // One they make for the same target is ended too.
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const std::uint32_t i = active_[k];
        const Slot& s = slots_[i];
        if (!s.used || s.killed || s.nested || !s.hasTarget || s.target != target) continue;
        killSlot(i, complete, true);
        ++n;
    }
    return n;
}

int TweenManager::killAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const std::uint32_t i = active_[k];
        const Slot& s = slots_[i];
        // Nested tweens are neither counted nor killed here; they go with their sequence.
        if (!s.used || s.killed || s.nested) continue;
        killSlot(i, complete, true);
        ++n;
    }
    return n;
}

bool TweenManager::isTweening(const Object* target) const {
    for (std::uint32_t i : active_) {
        const Slot& s = slots_[i];
        // The pointer alone is not enough, as a new object may sit at a destroyed one's address.
        if (s.used && !s.killed && !s.nested && s.hasTarget && s.target == target && !s.targetToken.expired())
            return true;
    }
    return false;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t i : active_) {
        const Slot& s = slots_[i];
        // Killed and nested slots can stay listed until the next flush, so the list's size would
        // be too high. A sequence counts as one.
        n += (s.used && !s.killed && !s.nested) ? 1 : 0;
    }
    return n;
}

void TweenManager::postUpdate(World& world) {
    const Time& t = world.time();
    // While busy, killed tweens keep their places in active_; removing them during the loop would
    // shift the indices it walks.
    Busy busy(*this);
    // Tweens made by callbacks below land after `n` and start counting next frame anyway.
    const std::size_t n = active_.size();
    for (std::size_t k = 0; k < n; ++k) tickSlot(active_[k], t.deltaTime, t.unscaledDeltaTime);
}

}  // namespace engine
