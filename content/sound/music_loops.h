// The two background tunes, each a seamless stereo loop: "BGM_creation_loop" (a bouncy
// marimba tune, title and creation scenes) and "BGM_game_loop" (a brisk flute tune over
// a train beat, play scene). Each is made a stroke at a time, so a bank can make it over a
// few frames.
#pragma once
#include <vector>

#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {

std::vector<SoundRecipe> musicLoops();

}  // namespace Velorin::Kivuto
