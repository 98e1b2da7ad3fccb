/*
 * Defers a drawing callback: running the recipe allocates the buffer, draws into it and returns
 * the finished clip.
 */
#include "content/sound/drawn_sound.h"

#include <utility>

namespace Velorin::Kivuto {

SoundRecipe drawnSound(const char* name, double seconds, float peak, bool looping,
                       std::function<void(SampleBuffer&)> draw) {
    // The callback runs later, so anything it refers to must live as long as the recipe.
    SoundRecipe r = SoundRecipe::whole(name, [name, seconds, peak, looping, draw = std::move(draw)] {
        SampleBuffer buf(kDrawnSoundRate, seconds, 1, looping);
        draw(buf);
        return buf.finish(name, peak);
    });
    r.loop = looping;
    return r;
}

SoundRecipe drawnSound(const char* name, double seconds, float peak, std::function<void(SampleBuffer&)> draw) {
    return drawnSound(name, seconds, peak, false, std::move(draw));
}

}  // namespace Velorin::Kivuto
