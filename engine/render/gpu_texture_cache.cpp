/*
 * Keeps one GL texture per RgbaImage address. get() returns it while revision and size match, and
 * otherwise uploads the pixels again under the same texture name, stamping the entry with the
 * current frame either way. endFrame() advances that frame count and drops entries idle too long.
 */
#include "engine/render/gpu_texture_cache.h"

namespace engine {

GLuint GpuTextureCache::get(const RgbaImage& image, bool smooth) {
    if (image.empty()) return 0;
    Entry& e = textures_[&image];
    e.lastUsed = frame_;
    if (e.id && e.revision == image.revision() && e.width == image.width() && e.height == image.height()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.revision = image.revision();
    e.width = image.width();
    e.height = image.height();
    return e.id;
}

void GpuTextureCache::endFrame(std::uint64_t maxIdleFrames) {
    ++frame_;
    // Sweeping every 60th frame means that, with a limit of 600, a texture goes after 601 to 660
    // idle frames.
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::forget(const RgbaImage* image) {
    auto it = textures_.find(image);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

void GpuTextureCache::release() {
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    textures_.clear();
}

}  // namespace engine
