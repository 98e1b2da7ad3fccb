// The scene "Creation": the background grid behind everything (a camera of its own, in
// canvas units), the trains' orthographic camera, the composing area with its rails and
// sparkle, the stored-train area with its rows and the drag area behind them, the canvas
// of creation_layout, the stage dialog's panel, and the controller bound to all of it.
// The car pictures are drawn before the first visit, a slice a frame behind the loading
// cover (provideCreationPictures), or else as the scene loads.
//
//   registerCreationScene(registry);     // in the program, with the other scenes
//   buildCreationScene(world, root);     // tests: the same layout without the program
#pragma once
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {
class AppRegistry;
}

namespace Velorin::Kivuto {

class CreationController;

// The background grid's camera sees only this layer; the trains' camera everything else.
inline constexpr std::uint32_t kBackgroundLayer = 1u << 1;

CreationController* buildCreationScene(engine::World& world, engine::Node& root);
void registerCreationScene(engine::AppRegistry& registry);
// The loading scene before the first visit draws the scene's pictures a slice a frame
// (registerCreationScene does this at set-up).
void provideCreationPictures(engine::World& world);

}  // namespace Velorin::Kivuto
