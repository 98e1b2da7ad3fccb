/*
 * Runs frames back to back on the calling thread, reading the clock again after each so the sleep
 * leaves out time the frame spent.
 */
#include "engine/platform/desktop/desktop_loop.h"

#include <SDL2/SDL.h>

#include "engine/platform/desktop/sdl_session.h"

namespace engine {

void runDesktopLoop(const std::function<bool(double)>& frame, const std::function<double(double)>& secondsUntilNextFrame) {
    while (frame(SdlSession::nowSeconds())) {
        const double wait = secondsUntilNextFrame(SdlSession::nowSeconds());
        // The cast drops fractions of a millisecond: a wait of 0.0167 s sleeps 16 ms.
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

}  // namespace engine
