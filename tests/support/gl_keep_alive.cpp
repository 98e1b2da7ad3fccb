/*
 * Creates a hidden 16 by 16 window on the first call and does nothing on later ones.
 */
#include "support/gl_keep_alive.h"

#include "engine/platform/sdl/window.h"

namespace testsupport {

void keepGlDriverLoaded() {
    static engine::Window* keepAlive = nullptr;
    if (keepAlive) return;
    keepAlive = new engine::Window();
    keepAlive->create("keep-alive", 16, 16, {.headless = true, .resizable = false});
}

}  // namespace testsupport
