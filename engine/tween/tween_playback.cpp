// How a tween turns a position in time into values: loops, eases, start values, and the
// passes of a sequence over its contents.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine {
namespace {
// Frame times add up with rounding errors; a position this close to a loop edge is on it.
constexpr double kEpsilon = 1e-6;
// Timeline point of a sequence that has not reached any of its contents, not even at 0.
constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();

float wrapAngle(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

// --- time ---------------------------------------------------------------------------

int TweenManager::loopsOf(const Slot& s) const {
    if (s.loops < 0) return s.nested ? 1 : -1;
    return std::max(1, s.loops);
}

double TweenManager::fullDuration(const Slot& s) const {
    if (s.duration <= 0.0f) return 0.0;
    const int loops = loopsOf(s);
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(s.duration) * loops;
}

TweenManager::LoopPoint TweenManager::locate(const Slot& s, double pos) const {
    const int loops = loopsOf(s);
    const double d = s.duration;
    std::int64_t loop;
    double fraction;
    if (d <= 0.0) {
        loop = std::max(loops, 1) - 1;
        fraction = 1.0;
    } else {
        // A position on a loop edge shows the end of the loop before it.
        loop = pos > 0.0 ? static_cast<std::int64_t>(std::ceil(pos / d)) - 1 : 0;
        double inner = pos - static_cast<double>(loop) * d;
        if (loops >= 0 && loop >= loops) {
            loop = loops - 1;
            inner = d;
        }
        fraction = std::clamp(inner / d, 0.0, 1.0);
    }
    if (s.loopType == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0 - fraction;
    return {loop, fraction};
}

std::int64_t TweenManager::loopsDone(const Slot& s) const {
    if (!s.started || s.before) return 0;
    const int loops = loopsOf(s);
    if (s.duration <= 0.0f) return std::max(loops, 1);
    const auto k = static_cast<std::int64_t>(std::floor(s.position / s.duration));
    return loops < 0 ? k : std::min<std::int64_t>(k, loops);
}

float TweenManager::progressAt(const Slot& s, double fraction) const {
    const auto f = static_cast<float>(fraction);
    if (s.curve) {
        const float t0 = s.curve->startTime(), t1 = s.curve->endTime();
        return s.curve->evaluate(t0 + (t1 - t0) * f);
    }
    return evaluateEase(s.ease, f, s.overshoot, s.period);
}

double TweenManager::timeline(const Slot& s, double fraction) const {
    return static_cast<double>(s.duration) * progressAt(s, fraction);
}

// --- values -------------------------------------------------------------------------

void TweenManager::capture(Slot& s) {
    if (s.started) return;
    s.started = true;
    if (!s.property || s.fromSet) return;
    const glm::vec4 cur = s.property->read();
    s.startValue = cur;
    if (!s.relative) {
        s.endValue = s.endParam;
    } else if (s.property->type() == TweenValueType::Quat) {
        s.endValue = TweenValueTraits<glm::quat>::pack(TweenValueTraits<glm::quat>::unpack(cur) *
                                                       TweenValueTraits<glm::quat>::unpack(s.endParam));
    } else {
        s.endValue = cur + s.endParam;
    }
    if (s.shortest && s.property->type() != TweenValueType::Quat)
        for (int c = 0; c < 4; ++c) s.endValue[c] = s.startValue[c] + wrapAngle(s.endValue[c] - s.startValue[c]);
}

void TweenManager::captureFrom(Slot& s, bool relative) {
    if (!s.property) return;
    const glm::vec4 cur = s.property->read();
    s.endValue = cur;
    if (!relative) {
        s.startValue = s.endParam;
    } else if (s.property->type() == TweenValueType::Quat) {
        s.startValue = TweenValueTraits<glm::quat>::pack(TweenValueTraits<glm::quat>::unpack(cur) *
                                                         TweenValueTraits<glm::quat>::unpack(s.endParam));
    } else {
        s.startValue = cur + s.endParam;
    }
    if (s.shortest && s.property->type() != TweenValueType::Quat)
        for (int c = 0; c < 4; ++c) s.startValue[c] = s.endValue[c] - wrapAngle(s.endValue[c] - s.startValue[c]);
    s.fromSet = true;  // values are set; `started` waits for the first run, so it can still nest
    write(s, 0.0f);
}

void TweenManager::write(Slot& s, float progress) {
    if (!s.property) return;
    if (s.hasTarget && s.targetToken.expired()) return;  // the setter may point into it
    if (s.property->type() == TweenValueType::Quat) {
        using Q = TweenValueTraits<glm::quat>;
        s.property->write(Q::pack(glm::slerp(Q::unpack(s.startValue), Q::unpack(s.endValue), progress)));
    } else {
        s.property->write(s.startValue + (s.endValue - s.startValue) * progress);
    }
}

// --- positions ----------------------------------------------------------------------

// Puts tween i at `pos` (loops included); `before` means not yet reached, showing its start.
// Returns true when this call brought it to its end.
bool TweenManager::applyPosition(std::uint32_t i, double pos, bool fire, bool before) {
    Slot& s = slots_[i];
    const std::uint32_t epoch = s.epoch;
    const double full = fullDuration(s);
    pos = std::clamp(pos, 0.0, full);
    if (std::isfinite(full) && full - pos < kEpsilon) pos = full;
    if (s.duration > 0.0f && pos < full) {
        const double k = std::floor(pos / s.duration + 0.5);
        if (std::abs(pos - k * s.duration) < kEpsilon) pos = k * s.duration;
    }
    const bool wasAtEnd = s.started && !s.before && s.position >= full;
    const bool countSteps = fire && s.onStepComplete;
    const std::int64_t doneBefore = countSteps ? loopsDone(s) : 0;
    const double oldPos = s.position;
    const bool oldBefore = s.before || !s.started;

    if (s.isSequence) {
        moveSequence(i, oldPos, oldBefore, pos, before, fire);
        if (s.killed || s.epoch != epoch) return false;
    } else {
        capture(s);
        s.position = pos;
        s.before = before;
        write(s, before ? 0.0f : progressAt(s, locate(s, pos).fraction));
    }
    if (!fire || before) return !before && pos >= full && !wasAtEnd;

    if (s.onUpdate) {
        s.onUpdate();
        if (s.killed || s.epoch != epoch) return false;
    }
    const std::int64_t done = countSteps ? loopsDone(s) : 0;
    for (std::int64_t k = doneBefore; k < done && s.onStepComplete; ++k) {
        s.onStepComplete();
        if (s.killed || s.epoch != epoch) return false;
    }
    return std::isfinite(full) && pos >= full && !wasAtEnd;
}

void TweenManager::moveSequence(std::uint32_t i, double oldPos, bool oldBefore, double pos, bool before, bool fire) {
    Slot& s = slots_[i];
    const std::uint32_t epoch = s.epoch;
    if (!s.started) {
        s.started = true;
        s.cursor = kBeforeStart;
    }
    s.position = pos;
    s.before = before;
    if (before) {
        sweep(i, s.cursor, kBeforeStart, false);
        return;
    }
    const LoopPoint to = locate(s, pos);
    const double target = timeline(s, to.fraction);
    const std::int64_t fromLoop = oldBefore ? 0 : locate(s, oldPos).loop;
    if (to.loop < fromLoop) {  // a jump back: undo everything, then play up to the point
        sweep(i, s.cursor, kBeforeStart, false);
        sweep(i, kBeforeStart, target, fire);
        return;
    }
    const double d = s.duration;
    const auto backward = [&](std::int64_t loop) { return s.loopType == LoopType::Yoyo && (loop % 2) == 1; };
    // Every loop passed in this step is played out, so that its callbacks run; a step over
    // very many loops plays only the first of them.
    constexpr std::int64_t kMaxPasses = 100;
    for (std::int64_t loop = fromLoop; loop < to.loop;) {
        const double end = backward(loop) ? 0.0 : d;
        sweep(i, s.cursor, end, fire);
        if (s.killed || s.epoch != epoch) return;
        loop = (loop - fromLoop < kMaxPasses) ? loop + 1 : to.loop;
        if (s.loopType == LoopType::Restart) {
            sweep(i, end, kBeforeStart, false);
        } else {
            const double start = backward(loop) ? d : 0.0;
            if (start != end) sweep(i, end, start, false);
        }
    }
    sweep(i, s.cursor, target, fire);
}

// Moves sequence i's contents from timeline point `from` to `to`: forwards in insertion
// order, backwards in reverse, so that the last writer of a shared property wins either way.
void TweenManager::sweep(std::uint32_t i, double from, double to, bool fire) {
    Slot& s = slots_[i];
    const std::uint32_t epoch = s.epoch;
    const std::size_t n = s.items.size();
    const bool forward = to >= from;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = forward ? k : n - 1 - k;
        const Item& it = s.items[at];
        if (it.child == kNone) {
            // Both ends move by the same margin, so a callback runs in exactly one pass.
            const bool crossed = forward ? (it.start > from + kEpsilon && it.start <= to + kEpsilon)
                                         : (it.start >= to - kEpsilon && it.start < from - kEpsilon);
            if (!fire || !crossed || !it.callback) continue;
            it.callback();
        } else {
            stepChild(i, at, to, fire);
        }
        if (s.killed || s.epoch != epoch) return;
    }
    s.cursor = to;
}

void TweenManager::stepChild(std::uint32_t seq, std::size_t item, double t, bool fire) {
    const Item& it = slots_[seq].items[item];
    Slot& c = slots_[it.child];
    const double raw = t - it.start;
    const bool before = !(raw >= -kEpsilon);  // an eased timeline lands near, not on, a start
    const double local = before ? 0.0 : std::clamp(raw, 0.0, it.length);
    if (!c.started && before) return;  // not reached yet: its start values are taken later
    if (c.started && c.before == before && c.position == local) return;
    const bool wasBefore = c.before || !c.started;
    const std::uint32_t child = it.child;
    if (fire && wasBefore && !before && !c.startFired) {
        c.startFired = true;
        if (c.onStart) c.onStart();
        if (c.killed) return;
    }
    if (before) c.startFired = false;
    const bool finished = applyPosition(child, local, fire, before);
    Slot& after = slots_[child];
    if (finished && fire && !after.killed && after.onComplete) after.onComplete();
}

// --- a frame ------------------------------------------------------------------------

void TweenManager::tickSlot(std::uint32_t i, float dt, float unscaledDt) {
    Slot& s = slots_[i];
    if (!s.used || s.killed || s.nested || !s.playing) return;
    if (s.hasTarget && s.targetToken.expired()) {
        killSlot(i, false, false);
        return;
    }
    // Made or played during this frame: it takes its start now, its time runs from the next.
    double step = s.armedFrame >= world_.time().frameCount ? 0.0 : (s.realTime ? unscaledDt : dt);
    if (!std::isfinite(step) || step < 0.0) step = 0.0;  // one bad frame time must not stick
    if (s.delayLeft > 0.0) {
        s.delayLeft -= step;
        if (s.delayLeft > kEpsilon) return;
        step = std::max(0.0, -s.delayLeft);
        s.delayLeft = 0.0;
    }
    const std::uint32_t epoch = s.epoch;
    if (!s.startFired) {
        s.startFired = true;
        if (s.onStart) s.onStart();
        if (s.killed || s.epoch != epoch || !s.playing) return;
    }
    const bool finished = applyPosition(i, (s.started && !s.before ? s.position : 0.0) + step, true, false);
    if (finished && !s.killed && s.epoch == epoch) finish(i);
}

}  // namespace engine
