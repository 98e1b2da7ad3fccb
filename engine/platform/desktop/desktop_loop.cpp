#include "engine/platform/desktop/desktop_loop.h"

#include <SDL2/SDL.h>

namespace engine {

void runDesktopLoop(FrameLoop& loop) {
    auto now = [] { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); };
    while (loop.frame(now())) {
        const double wait = loop.secondsUntilNextFrame(now());
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

}  // namespace engine
