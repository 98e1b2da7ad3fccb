// Everything the game adds to the program: its start-up hooks, options and scenes.
#pragma once
#include "engine/app/app_registry.h"

namespace app {

void registerGame(engine::AppRegistry& registry);

}  // namespace app
