// An offscreen colour + depth buffer: render-to-texture, the anti-aliasing input, or
// pictures rendered from models at start-up.
//
//   engine::RenderTarget rt;  rt.create(256, 128);
//   camera->target = &rt;  renderer.render(world, camera);
//   engine::RgbaImage img;  rt.read(img);   // rows top-down
#pragma once
#include <glm/glm.hpp>

#include "engine/render/gl.h"
#include "engine/render/rgba_image.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current GL context; false when the framebuffer is incomplete.
    bool create(int width, int height, bool depth = true);
    void release();
    bool valid() const { return fbo_ != 0; }
    glm::ivec2 size() const { return size_; }
    void bind() const;
    GLuint texture() const { return color_; }
    GLuint framebuffer() const { return fbo_; }
    void read(RgbaImage& out) const;

private:
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
