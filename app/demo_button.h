// The demo's canvas button: a Japanese and an English label; a click changes its colour and
// size, plays a short tone, logs "Demo: start pressed" and adds a report line.
#pragma once
#include "engine/core/world.h"

namespace app {

void addDemoButton(engine::World& world, engine::Node& sceneRoot);

}  // namespace app
