// Interface and event effects: button pops, zoom whooshes, couplings, sparkles, the miles
// gauge and roulette, the fanfare for a won train.
#pragma once
#include <vector>

#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {

std::vector<SoundRecipe> effectSounds();

}  // namespace Velorin::Kivuto
