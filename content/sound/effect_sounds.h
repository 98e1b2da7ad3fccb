// Interface and event effects: button pops, zoom whooshes, couplings, sparkles, the miles
// gauge and roulette, the fanfare for a won train.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

std::vector<std::shared_ptr<const engine::AudioClip>> makeEffectSounds();

}  // namespace Velorin::Kivuto
