// Sounds of the trains and the railway: approaches, departures, the station melody, the
// brake, and two loops: "SE305_game_train_run" (the wheels' clatter, pitched with the
// train's speed) and "CrossingBell" (a level crossing's two alternating dings).
#pragma once
#include <vector>

#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {

std::vector<SoundRecipe> railwaySounds();

}  // namespace Velorin::Kivuto
