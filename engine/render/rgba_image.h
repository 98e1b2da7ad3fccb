// An RGBA8 picture in memory, rows top-down: what our own code draws, what the renderer
// reads back, and what screenshots save.
//
//   engine::RgbaImage img(64, 64, {255, 255, 255, 0});
//   img.set(3, 4, {255, 0, 0, 255});
//   img.fillRect(0, 0, 8, 8, {0, 0, 255, 255});
//   img.savePng("/tmp/a.png");
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

using Rgba8 = glm::u8vec4;

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Takes a ready buffer (width*height*4 bytes); false and unchanged when the size disagrees.
    bool assign(int width, int height, std::vector<std::uint8_t> pixels);
    void resize(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    Rgba8 at(int x, int y) const;  // transparent black outside
    void set(int x, int y, Rgba8 c);  // ignored outside
    void fillRect(int x, int y, int w, int h, Rgba8 c);
    // Copies another image with its top-left at (x, y), clipped.
    void blit(const RgbaImage& src, int x, int y);
    void flipRows();

    // Edited after upload: the renderer re-uploads when this changes.
    std::uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

    // Writes a PNG atomically (temp file renamed into place); false on failure.
    bool savePng(const std::string& path) const;
    // PNG bytes in memory.
    std::vector<std::uint8_t> encodePng() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
