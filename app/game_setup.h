// Everything the game adds to the program: its start-up hooks, options and scenes.
#pragma once
#include "app/app_registry.h"

namespace app {

void registerGame(AppRegistry& registry);

}  // namespace app
