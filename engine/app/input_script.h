// Timed input for headless runs (--script FILE): a JSON list of actions, e.g.
//
//   [ {"t": 0.5, "action": "tap",   "at": [0, -250]},                canvas point
//     {"t": 1.0, "action": "tap",   "at": "Canvas/StartButton"},     node path
//     {"t": 1.5, "action": "drag",  "from": [300, 400], "to": [900, 400], "seconds": 0.5},
//     {"t": 2.0, "action": "press", "at": [100, 100], "touch": 2},   a finger
//     {"t": 2.2, "action": "release", "at": [100, 100], "touch": 2},
//     {"t": 3.0, "action": "key",   "key": "Escape"},                down, up next frame
//     {"t": 3.5, "action": "hold",  "key": "LeftShift", "seconds": 1.0},
//     {"t": 4.0, "action": "wheel", "dy": -1},
//     {"t": 5.0, "action": "flipPoint", "pin": 12},                  registered by game code
//     {"t": 6.0, "action": "waitScene", "scene": "Game", "seconds": 30},
//     {"t": 6.5, "action": "screenshot", "file": "/tmp/game.png"} ]
//
// "t" is simulated seconds since start; steps run in time order (ties keep file order).
// "waitScene" stops the script's clock until the named scene is the loaded one (at most
// "seconds", default 30, then it is listed as a failure and the script goes on): later steps
// keep their distance from it. "screenshot" writes the frame that step lands in.
#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// Key names as scripts spell them: "Escape", "Enter", "Space", "LeftShift", "A".."Z",
// "0".."9", "F1".."F12", "Up", "Left", ...
std::optional<engine::Key> keyFromName(std::string_view name);

// A place on screen: a canvas point (canvas units, origin at the centre, y up) or a node
// by path (a canvas element's centre, or a 3D node seen by the camera).
struct ScriptTarget {
    std::optional<glm::vec2> canvasPoint;
    std::string nodePath;
    std::string describe() const;
};

enum class ScriptActionKind { Press, Release, Tap, Drag, Key, Hold, Wheel, WaitScene, Screenshot, Custom };

struct ScriptStep {
    double time = 0.0;
    ScriptActionKind kind = ScriptActionKind::Tap;
    ScriptTarget at;         // press, release, tap; drag start
    ScriptTarget to;         // drag end
    int touch = 0;           // 0: the mouse; 1 and up: a finger with that id
    std::string key;         // key, hold
    double seconds = 0.0;    // drag, hold
    glm::vec2 wheel{0.0f};   // wheel
    std::string scene;       // waitScene
    std::string file;        // screenshot
    std::string custom;      // registered action name
    nlohmann::json args;     // the whole step, for registered actions
};

struct ParsedScript {
    std::vector<ScriptStep> steps;  // sorted by time
    std::string error;              // empty when the script is valid
    double endTime() const;         // when the last step (with its duration) is over
    // The longest the scene waits can add to that.
    double waitAllowance() const;
    bool waits() const { return waitAllowance() > 0.0; }
};

// Checks every step: unknown actions or keys, missing or wrong-typed fields, negative
// times. Registered action names are accepted and their fields left to the action.
ParsedScript parseInputScript(const std::string& jsonText, const std::set<std::string>& customActions = {});

}  // namespace engine
