// Plays a parsed input script into engine::Input, frame by frame. Called before each frame
// with the time that frame will reach; compound steps spread over frames (a tap releases on
// the next frame, a drag moves every frame until it ends, a hold lets go after its seconds).
//
//   engine::ScriptPlayer player(parsed.steps, input, resolve, customActions);
//   player.sceneName = [&] { return world.sceneName(); };        // for "waitScene"
//   player.screenshot = [&](const std::string& file) { shots.takeNow(file); };
//   loop.addBeforeFrame([&](double t) { player.advance(t); });   // after input.beginFrame()
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/input/input.h"

namespace engine {

class ScriptPlayer {
public:
    // Screen pixel (Input's frame: origin bottom-left) for a target, or none when it
    // cannot be placed (a missing node).
    using Resolver = std::function<std::optional<glm::vec2>(const ScriptTarget&)>;
    using CustomAction = std::function<void(const nlohmann::json& step)>;

    ScriptPlayer(std::vector<ScriptStep> steps, engine::Input& input, Resolver resolve,
                 std::map<std::string, CustomAction> custom = {});

    std::function<std::string()> sceneName;                  // the loaded scene
    std::function<void(const std::string& file)> screenshot;  // of the frame about to run

    void advance(double now);
    bool done() const { return next_ >= steps_.size() && active_.empty(); }
    // One line per step that could not be played ("t=1.0: no node \"A/B\"").
    const std::vector<std::string>& failures() const { return failures_; }

private:
    struct Active {
        ScriptActionKind kind;
        int pointerId;
        std::string key;
        double start;
        double end;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
    };
    void begin(const ScriptStep& s, double now);
    // A due "waitScene": true once it is over (the scene came, or the wait ran out).
    bool waitOver(const ScriptStep& s, double now);
    enum class Phase { Down, Move, Up };
    void pointer(int id, Phase phase, glm::vec2 p);
    std::optional<glm::vec2> place(const ScriptStep& s, const ScriptTarget& t);

    std::vector<ScriptStep> steps_;
    engine::Input& input_;
    Resolver resolve_;
    std::map<std::string, CustomAction> custom_;
    // Steps are due at their time plus this: how long the script has waited for scenes.
    double shift_ = 0.0;
    std::size_t next_ = 0;
    std::vector<Active> active_;
    std::vector<std::string> failures_;
};

}  // namespace engine
