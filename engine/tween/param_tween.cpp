/*
 * Turns a table of named values into one tween of a node's position, rotation or scale. For each
 * operation endValue reads the end vector and a mask of the axes the table names, maskedTween
 * creates the tween over a getter and setter on the node, and configure applies the remaining
 * settings. A table read gives nothing when the key is absent or its value is of another kind, so
 * each default is chosen at the place of reading. Keys and ease names are compared without regard
 * to case.
 */
#include "engine/tween/param_tween.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"

namespace engine {
namespace {

// Sizes are compared first, so the loop may index both strings. The casts are needed because
// tolower is undefined for negative values, which bytes above 127 have where char is signed.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

constexpr const char* kAxes[3] = {"x", "y", "z"};

// The end value: the whole vector under `whole`, then single axes over it; `mask` says
// which axes the table names.
glm::vec3 endValue(const TweenParams& p, const char* whole, glm::vec3 base, glm::bvec3& mask) {
    mask = glm::bvec3(false);
    // Axes the table does not name keep `base`. With base (1, 2, 3) and only y = 5, the result is
    // (1, 5, 3) and the mask is set for y alone; a whole vector sets all three mask bits.
    glm::vec3 out = base;
    if (auto v = p.vector(whole)) {
        out = *v;
        mask = glm::bvec3(true);
    }
    for (int a = 0; a < 3; ++a)
        if (auto f = p.number(kAxes[a])) {
            out[a] = *f;
            mask[a] = true;
        }
    return out;
}

// Time, delay, ease, loops, time mode and callbacks, the same for every operation.
Tween& configure(Tween& t, const TweenParams& p, Node* node) {
    t.setTarget(node);
    t.setDelay(std::max(0.0f, p.number("delay").value_or(0.0f)));
    // The ease is set in every case, so a table without easetype gets OutExpo and not the
    // manager's default ease. An unknown name is logged and also leaves OutExpo.
    Ease ease = Ease::OutExpo;
    if (auto name = p.text("easetype")) {
        if (auto e = ParamTween::easeByName(*name)) ease = *e;
        else Log::warning("tween table: unknown easetype \"", *name, "\"");
    }
    t.setEase(ease);
    // Both known names loop without end. Other text, "none" included, leaves the loop settings as
    // the manager made them.
    if (auto loop = p.text("looptype")) {
        if (sameKey(*loop, "loop")) t.setLoops(-1, LoopType::Restart);
        else if (sameKey(*loop, "pingpong")) t.setLoops(-1, LoopType::Yoyo);
    }
    // This only switches real time on: an explicit false leaves the manager's default time mode in
    // place.
    if (p.flag("ignoretimescale").value_or(false)) t.setRealTime(true);
    if (auto f = p.callback("onstart")) t.onStart(std::move(f));
    if (auto f = p.callback("onupdate")) t.onUpdate(std::move(f));
    if (auto f = p.callback("oncomplete")) t.onComplete(std::move(f));
    return t;
}

float durationOf(const TweenParams& p) { return std::max(0.0f, p.number("time").value_or(1.0f)); }

// A vector tween that changes only the named axes. The others are held at what they were
// when the tween took its start values: reading Euler angles back every frame would not
// give them again (the same turn has several sets of angles).
template <class Get, class Set>
Tween maskedTween(TweenManager& tweens, Node* node, Get get, Set set, glm::vec3 end, glm::bvec3 mask, float seconds) {
    // The getter writes this vector and the setter reads it, and they are separate closures, so
    // they share it by pointer. The lambdas keep a plain node pointer, which is why every caller
    // must go on to configure, where the tween is bound to the node.
    auto held = std::make_shared<glm::vec3>(get(*node));
    return tweens.to<glm::vec3>(
        [node, get, held] { return *held = get(*node); },
        [node, set, mask, held](glm::vec3 v) {
            // With held (10, 20, 30), only y named and v.y = 25, the node is set to (10, 25, 30).
            glm::vec3 out = *held;
            for (int a = 0; a < 3; ++a)
                if (mask[a]) out[a] = v[a];
            set(*node, out);
        },
        end, seconds);
}

Tween move(TweenManager& tweens, Node* node, const TweenParams& p, bool by) {
    if (!node) return {};
    const bool local = p.flag("islocal").value_or(false);
    auto get = [local](const Node& n) { return local ? n.localPosition() : n.position(); };
    auto set = [local](Node& n, glm::vec3 v) { local ? n.setLocalPosition(v) : n.setPosition(v); };
    glm::bvec3 mask;
    // For an offset the base is zero, so unnamed axes add nothing: {"y", -0.05} gives (0, -0.05,
    // 0), and setRelative then adds the start position. For an absolute move the base is the
    // current position in the space chosen by islocal.
    const glm::vec3 end = endValue(p, by ? "amount" : "position", by ? glm::vec3(0.0f) : get(*node), mask);
    Tween t = maskedTween(tweens, node, get, set, end, mask, durationOf(p));
    if (by) t.setRelative();
    return configure(t, p, node);
}

// Works as move does, but on local angles whatever islocal says. From 0 to x = 720 the number runs
// through both turns, as setShortestRotation is not called.
Tween rotate(TweenManager& tweens, Node* node, const TweenParams& p, bool by) {
    if (!node) return {};
    // Angles are tweened as numbers, so whole turns are kept; unnamed axes keep theirs.
    auto get = [](const Node& n) { return n.localEulerAngles(); };
    auto set = [](Node& n, glm::vec3 v) { n.setLocalEulerAngles(v); };
    glm::bvec3 mask;
    const glm::vec3 end = endValue(p, by ? "amount" : "rotation", by ? glm::vec3(0.0f) : get(*node), mask);
    Tween t = maskedTween(tweens, node, get, set, end, mask, durationOf(p));
    if (by) t.setRelative();
    return configure(t, p, node);
}

}  // namespace

// --- table ------------------------------------------------------------------------

TweenParams::TweenParams(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    entries_.reserve(entries.size());
    // Going through set makes a key listed twice keep its last value.
    for (const auto& [k, v] : entries) set(k, v);
}

TweenParams& TweenParams::set(std::string_view key, Value value) {
    for (auto& [k, v] : entries_)
        if (sameKey(k, key)) {
            v = std::move(value);
            return *this;
        }
    entries_.emplace_back(std::string(key), std::move(value));
    return *this;
}

// The pointer is into entries_, so it must not be kept across a call to set, which may replace the
// value or move the storage.
const TweenParams::Value* TweenParams::find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (sameKey(k, key)) return &v;
    return nullptr;
}

std::optional<float> TweenParams::number(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    // Infinity and NaN count as absent, so a NaN time falls back to 1 second. Integers and doubles
    // were already turned into floats by Value.
    if (auto* f = std::get_if<float>(&v->v); f && std::isfinite(*f)) return *f;
    return std::nullopt;
}

std::optional<glm::vec3> TweenParams::vector(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (auto* p = std::get_if<glm::vec3>(&v->v)) return *p;
    return std::nullopt;
}

// Numbers are not converted: {"islocal", 1} is stored as a float and reads here as absent.
std::optional<bool> TweenParams::flag(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&v->v)) return *b;
    return std::nullopt;
}

std::optional<std::string> TweenParams::text(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v->v)) return *s;
    return std::nullopt;
}

TweenParams::Callback TweenParams::callback(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return {};
    if (auto* f = std::get_if<Callback>(&v->v)) return *f;
    return {};
}

// --- operations -----------------------------------------------------------------------

Tween ParamTween::moveTo(TweenManager& tweens, Node* node, const TweenParams& p) { return move(tweens, node, p, false); }
Tween ParamTween::moveBy(TweenManager& tweens, Node* node, const TweenParams& p) { return move(tweens, node, p, true); }
Tween ParamTween::rotateTo(TweenManager& tweens, Node* node, const TweenParams& p) { return rotate(tweens, node, p, false); }
Tween ParamTween::rotateBy(TweenManager& tweens, Node* node, const TweenParams& p) { return rotate(tweens, node, p, true); }

Tween ParamTween::scaleTo(TweenManager& tweens, Node* node, const TweenParams& p) {
    if (!node) return {};
    auto get = [](const Node& n) { return n.localScale(); };
    auto set = [](Node& n, glm::vec3 v) { n.setLocalScale(v); };
    glm::bvec3 mask;
    // The end is absolute: axes left out take the current scale as their end and are masked out as
    // well.
    const glm::vec3 end = endValue(p, "scale", get(*node), mask);
    Tween t = maskedTween(tweens, node, get, set, end, mask, durationOf(p));
    return configure(t, p, node);
}

int ParamTween::stop(TweenManager& tweens, Node* node) { return node ? tweens.kill(node) : 0; }

std::optional<Ease> ParamTween::easeByName(std::string_view name) {
    // The length test keeps a bare "ease" from becoming an empty name. "easeInOutExpo" becomes
    // "InOutExpo", while "linear" passes unchanged.
    if (name.size() > 4 && sameKey(name.substr(0, 4), "ease")) name.remove_prefix(4);
    // The search relies on the eases being numbered from 0 without gaps and on InOutBounce being
    // the last; one added after it would not be found.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        if (sameKey(name, easeName(e))) return e;
    }
    return std::nullopt;
}

}  // namespace engine
