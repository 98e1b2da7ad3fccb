// The two background tunes, each a seamless stereo loop: "BGM_creation_loop" (a bouncy
// marimba tune, title and creation scenes) and "BGM_game_loop" (a brisk flute tune over
// a train beat, play scene).
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

std::vector<std::shared_ptr<const engine::AudioClip>> makeMusicLoops();

}  // namespace Velorin::Kivuto
