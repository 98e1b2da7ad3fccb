/*
 * Creates a headless window, then starts the renderer and gives it the window's drawable size,
 * stopping at the first failure with its message in error.
 */
#include "bench/support/headless_renderer.h"

namespace bench {

bool openHeadlessRenderer(engine::Window& window, engine::Renderer& renderer, std::string& error, glm::ivec2 size) {
    if (!window.create("bench", size.x, size.y, {.headless = true, .resizable = false, .vsync = false})) {
        error = window.error();
        return false;
    }
    if (!renderer.init()) {
        error = renderer.error();
        return false;
    }
    renderer.setScreenSize(window.drawableSize());
    return true;
}

}  // namespace bench
