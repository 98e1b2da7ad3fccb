/*
 * Feeds script steps into the input as pointer, key and wheel calls. Each advance first carries on
 * the steps in active_, then begins those now due, in order; begin does the first half of a tap,
 * drag, key or hold and leaves the rest in active_ for later frames. A waitScene that is not over
 * blocks the steps behind it but not those already active. The time it waited is added to shift_,
 * which delays all that follow.
 */
#include "engine/app/script_player.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, engine::Input& input, Resolver resolve,
                           std::map<std::string, CustomAction> custom)
    : steps_(std::move(steps)), input_(input), resolve_(std::move(resolve)), custom_(std::move(custom)) {
    active_.reserve(8);
}

void ScriptPlayer::pointer(int id, Phase phase, glm::vec2 p) {
    switch (phase) {
        case Phase::Down: input_.pointerDown(id, p); break;
        case Phase::Move: input_.pointerMove(id, p); break;
        case Phase::Up: input_.pointerUp(id, p); break;
    }
}

std::optional<glm::vec2> ScriptPlayer::place(const ScriptStep& s, const ScriptTarget& t) {
    // Without a resolver nothing can be placed: pointer steps are listed as failures and the
    // script goes on.
    auto p = resolve_ ? resolve_(t) : std::nullopt;
    if (!p) {
        failures_.push_back("t=" + std::to_string(s.time) + ": cannot place " + t.describe());
        engine::Log::warning("script: cannot place ", t.describe(), " at t=", s.time);
    }
    return p;
}

void ScriptPlayer::advance(double now) {
    // Steps begun in earlier frames go on first, so a tap's release lands a frame after
    // its press and the event system sees both.
    for (auto it = active_.begin(); it != active_.end();) {
        Active& a = *it;
        bool over = now >= a.end;
        switch (a.kind) {
            case ScriptActionKind::Tap:
                pointer(a.pointerId, Phase::Up, a.to);
                over = true;
                break;
            case ScriptActionKind::Drag: {
                const double span = a.end - a.start;
                // Measured from the planned start, not from the frame the drag began on: one from
                // 1.5 to 2.0 is half way at 1.75. A span of 0 goes straight to the end point.
                const float f = span > 0 ? float(std::clamp((now - a.start) / span, 0.0, 1.0)) : 1.0f;
                const glm::vec2 p = a.from + (a.to - a.from) * f;
                pointer(a.pointerId, Phase::Move, p);
                if (over) pointer(a.pointerId, Phase::Up, a.to);
                break;
            }
            case ScriptActionKind::Key:
                input_.keyUp(*keyFromName(a.key));
                over = true;
                break;
            case ScriptActionKind::Hold:
                if (over) input_.keyUp(*keyFromName(a.key));
                break;
            default:
                over = true;
                break;
        }
        it = over ? active_.erase(it) : it + 1;
    }
    // The small tolerance lets in a step that now misses by a rounding error. shift_ is read anew
    // each round, so a wait that ends here already moves the next step.
    while (next_ < steps_.size() && steps_[next_].time + shift_ <= now + 1e-9) {
        const ScriptStep& s = steps_[next_];
        if (s.kind == ScriptActionKind::WaitScene && !waitOver(s, now)) break;
        ++next_;
        begin(s, now);
    }
}

// Without a sceneName function the scene never counts as arrived and the wait runs out. If a wait
// at 6 ends at 9 with no earlier shift, waited is 3 and a step at 6.5 becomes due at 9.5.
bool ScriptPlayer::waitOver(const ScriptStep& s, double now) {
    const double waited = now - (s.time + shift_);
    const bool arrived = sceneName && sceneName() == s.scene;
    if (!arrived && waited < s.seconds) return false;
    if (!arrived) {
        failures_.push_back("t=" + std::to_string(s.time) + ": scene \"" + s.scene + "\" did not come within " +
                            std::to_string(s.seconds) + " s");
        engine::Log::warning("script: scene ", s.scene, " did not come");
    }
    // The clock went on while the script stood: what follows keeps its distance from here.
    shift_ += waited;
    return true;
}

void ScriptPlayer::begin(const ScriptStep& s, double now) {
    switch (s.kind) {
        case ScriptActionKind::Press:
        case ScriptActionKind::Release:
            if (auto p = place(s, s.at)) {
                pointer(s.touch, Phase::Move, *p);
                pointer(s.touch, s.kind == ScriptActionKind::Press ? Phase::Down : Phase::Up, *p);
            }
            break;
        case ScriptActionKind::Tap:
            if (auto p = place(s, s.at)) {
                pointer(s.touch, Phase::Move, *p);
                pointer(s.touch, Phase::Down, *p);
                active_.push_back({s.kind, s.touch, {}, now, now, *p, *p});
            }
            break;
        case ScriptActionKind::Drag: {
            auto from = place(s, s.at);
            // The end is looked up only once the start is placed, so a drag adds at most one
            // failure. Both points are fixed here; a node that moves later is not followed.
            auto to = from ? place(s, s.to) : std::nullopt;
            if (from && to) {
                pointer(s.touch, Phase::Move, *from);
                pointer(s.touch, Phase::Down, *from);
                active_.push_back({s.kind, s.touch, {}, s.time + shift_, s.time + shift_ + s.seconds, *from, *to});
            }
            break;
        }
        case ScriptActionKind::Key:
        case ScriptActionKind::Hold:
            input_.keyDown(*keyFromName(s.key));
            // The pointer id of -1 is only a filler: the release goes by the key name.
            active_.push_back({s.kind, -1, s.key, s.time + shift_, s.time + shift_ + s.seconds, {}, {}});
            break;
        case ScriptActionKind::Wheel:
            input_.wheel(s.wheel);
            break;
        case ScriptActionKind::WaitScene:
            break;
        case ScriptActionKind::Screenshot:
            if (screenshot) screenshot(s.file);
            break;
        case ScriptActionKind::Custom:
            if (auto it = custom_.find(s.custom); it != custom_.end()) it->second(s.args);
            break;
    }
}

}  // namespace engine
