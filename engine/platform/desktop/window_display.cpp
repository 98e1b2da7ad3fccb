/*
 * Reads the open window's back buffer into RGBA bytes, with its size.
 */
#include "engine/platform/desktop/window_display.h"

namespace engine {

bool WindowDisplay::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!window_.isOpen()) return false;
    const glm::ivec2 size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) return false;
    window_.readPixels(rgba);
    width = size.x;
    height = size.y;
    // A 2x2 drawable must yield 16 bytes, four per pixel.
    return rgba.size() == static_cast<std::size_t>(width) * height * 4;
}

}  // namespace engine
