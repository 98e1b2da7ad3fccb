// What game code adds to the program before it runs: command-line options, scenes, a
// default scene, start-up work on the World and scripted actions. main() fills one registry
// and hands it to the runner; nothing here is global.
//
//   registry.addOption({"stage", "ID", "stage to open"});          // read options.extra["stage"]
//   registry.addScene("Title", buildTitle);
//   registry.setDefaultScene("Title");
//   registry.addSetup([](engine::World& w, const engine::AppOptions& o) { ... });
//   registry.registerScriptAction("flipPoint", [](engine::World& w, const nlohmann::json& step) {
//       flip(w, step.at("pin").get<int>());
//   });
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/core/world.h"

namespace engine {

class AppRegistry {
public:
    using Setup = std::function<void(engine::World&, const AppOptions&)>;
    using ScriptAction = std::function<void(engine::World&, const nlohmann::json& step)>;

    void addOption(ExtraOption option) { options_.push_back(std::move(option)); }
    void addScene(std::string name, engine::World::SceneBuilder builder) {
        if (defaultScene_.empty()) defaultScene_ = name;
        scenes_.emplace_back(std::move(name), std::move(builder));
    }
    // The scene loaded without --scene; the first scene added until this is called.
    void setDefaultScene(std::string name) { defaultScene_ = std::move(name); }
    // Runs once the World exists, before the first scene loads, in the order added.
    void addSetup(Setup setup) { setups_.push_back(std::move(setup)); }
    void registerScriptAction(std::string name, ScriptAction action) { actions_[std::move(name)] = std::move(action); }

    const ExtraOptions& options() const { return options_; }
    const std::vector<std::pair<std::string, engine::World::SceneBuilder>>& scenes() const { return scenes_; }
    const std::string& defaultScene() const { return defaultScene_; }
    const std::vector<Setup>& setups() const { return setups_; }
    const std::map<std::string, ScriptAction>& scriptActions() const { return actions_; }
    std::set<std::string> scriptActionNames() const {
        std::set<std::string> names;
        for (const auto& [name, fn] : actions_) names.insert(name);
        return names;
    }

private:
    ExtraOptions options_;
    std::vector<std::pair<std::string, engine::World::SceneBuilder>> scenes_;
    std::string defaultScene_;
    std::vector<Setup> setups_;
    std::map<std::string, ScriptAction> actions_;
};

}  // namespace engine
