// A clip our synthesis draws into one mono buffer at the effects' sample rate, scaled to a
// peak, and made only when the bank asks for it. A looping one wraps what rings past its
// end back to its start, and the recipe says it loops.
//
//   out.push_back(drawnSound("PointNotNow", 0.5, 0.4f, [](SampleBuffer& b) { ... }));
//   out.push_back(drawnSound("CrossingBell", 0.8, 0.6f, true, [](SampleBuffer& b) { ... }));
#pragma once
#include <functional>

#include "content/sound/sample_buffer.h"
#include "content/sound/sound_recipe.h"

namespace Velorin::Kivuto {

inline constexpr int kDrawnSoundRate = 44100;

// name must outlive the recipe (a literal): the clip is named when it is made.
SoundRecipe drawnSound(const char* name, double seconds, float peak, bool looping,
                       std::function<void(SampleBuffer&)> draw);
SoundRecipe drawnSound(const char* name, double seconds, float peak, std::function<void(SampleBuffer&)> draw);

}  // namespace Velorin::Kivuto
