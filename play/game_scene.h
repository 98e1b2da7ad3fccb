// The play scene "Game": its layout (template holder, track builders, parents, camera rig,
// interface, controller) and what the program adds for it: the --stage and --train options,
// the headless report and the scripted inputs "flipPoint", "accel" and "brake".
//
//   registerGameScene(registry);                  // in main(), with the other scenes
//   buildGameScene(world, root, {});              // tests: the same layout without the app
#pragma once
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
class AppRegistry;
}

namespace Velorin::Kivuto {

struct GameSceneOptions {
    bool tablet = false;
    bool report = true;  // add the report writer and the scripted input
};

void buildGameScene(engine::World& world, engine::Node& root, const GameSceneOptions& options);
// The play scene's templates: the play placeholders, then the track's (real models
// registered before either win).
void registerGameTemplates(engine::TemplateRegistry& registry);
// Reads a UserTrain JSON text for --train; none (logged) when it is not one.
std::optional<std::string> loadTrainOption(const std::string& file);
void registerGameScene(engine::AppRegistry& registry);

}  // namespace Velorin::Kivuto
