// The miles screen in one call, for the creation scene: the dialog's layout under the
// scene's canvas, the 3D stage of the won train, the miles controller and the collection
// book, with every button bound. On the scene's first frame the controller opens the screen
// by itself when the last play earned miles.
//
//   MileController* mile = buildMilesScreen(*canvasNode, world, *creationController);
#pragma once
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace Velorin::Kivuto {

class MileController;
class MilesHost;

MileController* buildMilesScreen(engine::Node& canvasRoot, engine::World& world, MilesHost& host);

}  // namespace Velorin::Kivuto
