// GPU textures for RgbaImages (atlas pages, glyph pages, plain pictures), uploaded on first
// use and again when the image's revision changes; unused ones are freed after a while.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/rgba_image.h"

namespace engine {

class GpuTextureCache {
public:
    ~GpuTextureCache() { release(); }
    GLuint get(const RgbaImage& image, bool smooth = true);
    // Call once a frame: frees textures not used for maxIdleFrames.
    void endFrame(std::uint64_t maxIdleFrames = 600);
    // Forget an image about to be freed (its address may be reused).
    void forget(const RgbaImage* image);
    void release();

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const RgbaImage*, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
