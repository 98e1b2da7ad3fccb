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
// A train file is one record; a 16-car train is about 2.5 KB.
inline constexpr std::size_t kMaxTrainFileBytes = 64 * 1024;
// Reads a UserTrain JSON text for --train: a regular file of at most kMaxTrainFileBytes
// holding a train of at most 16 cars. None when it is not one; why says what is wrong.
std::optional<std::string> loadTrainOption(const std::string& file, std::string* why = nullptr);
// Why --stage ID is refused (not a plain name, or no such stage in the template folder),
// or empty when the stage exists.
std::string checkStageOption(const std::string& id);
void registerGameScene(engine::AppRegistry& registry);

}  // namespace Velorin::Kivuto
