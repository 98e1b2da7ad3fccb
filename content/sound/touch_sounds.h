// The play scene's answers to a child's hands and the railway's small events: a point that
// cannot flip yet ("PointNotNow"), a train meeting a buffer stop, horns and whistles, and
// what houses, trees, the windmills, the Ferris wheel, water, blocks, farms, landmarks and
// the grass say when tapped.
#pragma once
#include <vector>

#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {

std::vector<SoundRecipe> touchSounds();

}  // namespace Velorin::Kivuto
