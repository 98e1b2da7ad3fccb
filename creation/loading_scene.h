// The scene "Loading": a canvas with the tap bursts and the cover (its train bobbing, its
// letters hopping), a camera, and the controller that loads the next scene.
//
//   registerLoadingScene(registry);        // in the program, with the other scenes
//   buildLoadingScene(world, root);        // tests: the same layout without the program
#pragma once
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
class AppRegistry;
}

namespace Velorin::Kivuto {

class LoadingController;

LoadingController* buildLoadingScene(engine::World& world, engine::Node& root);
void registerLoadingScene(engine::AppRegistry& registry);

}  // namespace Velorin::Kivuto
