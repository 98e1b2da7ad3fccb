/*
 * Turns a script's JSON text into checked, time-ordered steps, or into one error text and no
 * steps. parseInputScript hands each list element to parseStep, which picks the fields to read by
 * the action name and reads numbers, targets and keys through small helpers. The first wrong field
 * throws a StepError, which parseInputScript catches and labels with the step's number. Key names
 * in a valid result are known to exist, so a player can turn them into keys directly.
 */
#include "engine/app/input_script.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

constexpr double kDefaultDragSeconds = 0.25;
constexpr double kDefaultWaitSeconds = 30.0;
constexpr int kMaxTouchId = 10;  // the mouse is 0, fingers 1 to 10
// Every number of a script: times, durations, points, wheel steps. Far beyond any run (115
// days) or screen, well inside a float: t = 1e308 made a headless run that never ended.
constexpr double kMaxMagnitude = 1e7;

struct NamedKey {
    std::string_view name;
    engine::Key key;
};
constexpr std::array<NamedKey, 17> kNamedKeys{{
    {"Escape", engine::Key::Escape}, {"Enter", engine::Key::Enter}, {"Space", engine::Key::Space},
    {"Tab", engine::Key::Tab}, {"Backspace", engine::Key::Backspace}, {"Delete", engine::Key::Delete},
    {"Up", engine::Key::Up}, {"Down", engine::Key::Down}, {"Left", engine::Key::Left},
    {"Right", engine::Key::Right}, {"LeftShift", engine::Key::LeftShift},
    {"RightShift", engine::Key::RightShift}, {"LeftCtrl", engine::Key::LeftCtrl},
    {"RightCtrl", engine::Key::RightCtrl}, {"LeftAlt", engine::Key::LeftAlt},
    {"RightAlt", engine::Key::RightAlt}, {"Return", engine::Key::Enter},
}};

struct StepError {
    std::string message;
};

// Without a fallback the field is required. The presence test has to come first, since operator[]
// on a const json must not be given a missing key.
double number(const json& step, const char* field, std::optional<double> fallback) {
    if (!step.contains(field)) {
        if (fallback) return *fallback;
        throw StepError{std::string("needs \"") + field + "\""};
    }
    const json& v = step[field];
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        throw StepError{std::string("\"") + field + "\" must be a number"};
    if (std::abs(v.get<double>()) > kMaxMagnitude)
        throw StepError{std::string("\"") + field + "\" must lie within -1e7..1e7"};
    return v.get<double>();
}

// Fills exactly one of the two forms: the point for an array of two numbers, the path for a text
// that is not empty. ScriptTarget::describe relies on this and takes a target without a point as a
// path.
ScriptTarget target(const json& step, const char* field) {
    if (!step.contains(field)) throw StepError{std::string("needs \"") + field + "\" (a point [x, y] or a node path)"};
    const json& v = step[field];
    ScriptTarget t;
    if (v.is_string() && !v.get<std::string>().empty()) {
        t.nodePath = v.get<std::string>();
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        const double x = v[0].get<double>(), y = v[1].get<double>();
        // Negated so that a NaN, which fails every such comparison, would be refused too.
        if (!(std::abs(x) <= kMaxMagnitude && std::abs(y) <= kMaxMagnitude))
            throw StepError{std::string("\"") + field + "\" must be a point within -1e7..1e7"};
        t.canvasPoint = glm::vec2(static_cast<float>(x), static_cast<float>(y));
    } else {
        throw StepError{std::string("\"") + field + "\" must be a point [x, y] or a node path"};
    }
    return t;
}

// Gives back the name, not the key: ScriptPlayer looks it up again and uses the result unchecked,
// which holds because unknown names stop here.
std::string keyName(const json& step) {
    if (!step.contains("key") || !step["key"].is_string()) throw StepError{"needs \"key\" (a key name)"};
    const std::string name = step["key"].get<std::string>();
    if (!keyFromName(name))
        throw StepError{"unknown key \"" + name + "\" (names like Escape, Enter, LeftShift, U, F11)"};
    return name;
}

// Fields an action does not use keep their defaults, so seconds stays 0 unless the step is a drag,
// hold or waitScene. Extra fields in a built-in action are ignored.
ScriptStep parseStep(const json& j, const std::set<std::string>& customActions) {
    if (!j.is_object()) throw StepError{"must be an object"};
    ScriptStep s;
    s.time = number(j, "t", std::nullopt);
    if (s.time < 0) throw StepError{"\"t\" must be 0 or more"};
    if (!j.contains("action") || !j["action"].is_string()) throw StepError{"needs \"action\""};
    const std::string action = j["action"].get<std::string>();

    auto readTouch = [&] {
        const double id = number(j, "touch", 0.0);
        // Tested as a double before the cast, so 2.5 is refused rather than cut to 2.
        if (id != std::floor(id) || id < 0 || id > kMaxTouchId)
            throw StepError{"\"touch\" must be a whole number from 0 (the mouse) to " + std::to_string(kMaxTouchId)};
        s.touch = static_cast<int>(id);
    };
    if (action == "press" || action == "release" || action == "tap") {
        s.kind = action == "press" ? ScriptActionKind::Press
                 : action == "release" ? ScriptActionKind::Release
                                       : ScriptActionKind::Tap;
        s.at = target(j, "at");
        readTouch();
    } else if (action == "drag") {
        s.kind = ScriptActionKind::Drag;
        s.at = target(j, "from");
        s.to = target(j, "to");
        s.seconds = number(j, "seconds", kDefaultDragSeconds);
        if (s.seconds < 0) throw StepError{"\"seconds\" must be 0 or more"};
        readTouch();
    } else if (action == "key") {
        s.kind = ScriptActionKind::Key;
        s.key = keyName(j);
    } else if (action == "hold") {
        s.kind = ScriptActionKind::Hold;
        s.key = keyName(j);
        s.seconds = number(j, "seconds", std::nullopt);
        if (s.seconds < 0) throw StepError{"\"seconds\" must be 0 or more"};
    } else if (action == "wheel") {
        s.kind = ScriptActionKind::Wheel;
        s.wheel = {float(number(j, "dx", 0.0)), float(number(j, "dy", 0.0))};
    } else if (action == "waitScene") {
        s.kind = ScriptActionKind::WaitScene;
        if (!j.contains("scene") || !j["scene"].is_string() || j["scene"].get<std::string>().empty())
            throw StepError{"needs \"scene\" (a scene name)"};
        s.scene = j["scene"].get<std::string>();
        s.seconds = number(j, "seconds", kDefaultWaitSeconds);
        // A wait of 0 is refused, unlike a drag or hold of 0: ParsedScript::waits() recognises a
        // script with waits by their sum being above 0.
        if (s.seconds <= 0) throw StepError{"\"seconds\" must be more than 0"};
    } else if (action == "screenshot") {
        s.kind = ScriptActionKind::Screenshot;
        if (!j.contains("file") || !j["file"].is_string() || j["file"].get<std::string>().empty())
            throw StepError{"needs \"file\" (a .png path)"};
        s.file = j["file"].get<std::string>();
    } else if (customActions.count(action)) {
        // Tested last, so a registered name equal to a built-in action never gets here. The whole
        // step is passed on because only "t" and "action" have been checked.
        s.kind = ScriptActionKind::Custom;
        s.custom = action;
        s.args = j;
    } else {
        throw StepError{"unknown action \"" + action + "\""};
    }
    return s;
}

}  // namespace

// Case matters: "a" or "escape" gives none.
std::optional<engine::Key> keyFromName(std::string_view name) {
    for (const auto& k : kNamedKeys)
        if (k.name == name) return k.key;
    // Counts on the letters standing in alphabetical order in engine::Key: "C" is A + 2. Digits
    // and F keys below are reached the same way.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return engine::Key(int(engine::Key::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return engine::Key(int(engine::Key::Num0) + (name[0] - '0'));
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        // "F12" reads as 1, then 1 * 10 + 2 = 12, and gives F1 + 11; "F0" and "F13" fall through
        // to none.
        if (n >= 1 && n <= 12) return engine::Key(int(engine::Key::F1) + n - 1);
    }
    return std::nullopt;
}

std::string ScriptTarget::describe() const {
    if (canvasPoint) return "[" + std::to_string(canvasPoint->x) + ", " + std::to_string(canvasPoint->y) + "]";
    return "\"" + nodePath + "\"";
}

// Looks at every step, as a hold can outlast steps that start later: one at 3.5 for 1.0 s ends at
// 4.5, after a wheel step at 4.0. Scene waits count only with their start; waitAllowance() has
// their length.
double ParsedScript::endTime() const {
    double end = 0.0;
    for (const auto& s : steps)
        end = std::max(end, s.time + (s.kind == ScriptActionKind::WaitScene ? 0.0 : s.seconds));
    return end;
}

double ParsedScript::waitAllowance() const {
    double total = 0.0;
    for (const auto& s : steps)
        if (s.kind == ScriptActionKind::WaitScene) total += s.seconds;
    return total;
}

ParsedScript parseInputScript(const std::string& jsonText, const std::set<std::string>& customActions) {
    ParsedScript out;
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    const json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        out.error = "script is not valid JSON";
        return out;
    }
    if (!doc.is_array()) {
        out.error = "script must be a JSON list of actions";
        return out;
    }
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            out.steps.push_back(parseStep(doc[i], customActions));
        } catch (const StepError& e) {
            // Drops the steps already read, so a caller never gets part of a script.
            out.steps.clear();
            out.error = "script step " + std::to_string(i + 1) + ": " + e.message;
            return out;
        }
    }
    // With an unstable sort, a press and a release given the same time could swap.
    std::stable_sort(out.steps.begin(), out.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return out;
}

}  // namespace engine
