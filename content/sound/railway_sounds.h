// Sounds of the trains and the railway: approaches, departures, the station melody, the
// brake, and two loops: "SE305_game_train_run" (the wheels' clatter, pitched with the
// train's speed) and "CrossingBell" (a level crossing's two alternating dings).
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

std::vector<std::shared_ptr<const engine::AudioClip>> makeRailwaySounds();

}  // namespace Velorin::Kivuto
