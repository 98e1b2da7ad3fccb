/*
 * Holds SDL's event subsystem, and the game controller one on request, for as long as the object
 * lives; the static calls need no instance.
 */
#include "engine/platform/desktop/sdl_session.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {
namespace {
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}
}  // namespace

SdlSession::SdlSession(bool gamepads) {
    const Uint32 want = SDL_INIT_EVENTS | (gamepads ? SDL_INIT_GAMECONTROLLER : 0);
    // Stored only on success, so the destructor's quit pairs with an init that succeeded.
    if (SDL_InitSubSystem(want) == 0) flags_ = want;
}

SdlSession::~SdlSession() {
    if (flags_) SDL_QuitSubSystem(flags_);
}

bool SdlSession::displayAvailable() { return env("DISPLAY") || env("WAYLAND_DISPLAY") || env("SDL_VIDEODRIVER"); }

void SdlSession::useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

double SdlSession::nowSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace engine
