// Depth texture seen from the directional light, sampled with hardware comparison. It is as
// big as the views drawn into it have needed, up to a limit: a view needs only the part of
// the shadowed area it shows.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/gl.h"

namespace engine {

class ShadowMap {
public:
    ~ShadowMap() { release(); }
    // Makes it hold at least `texels` (each side up to `limit`), growing in steps; false
    // when the texture cannot be made.
    bool fit(glm::ivec2 texels, int limit);
    void release();
    bool valid() const { return fbo_ != 0; }
    glm::ivec2 size() const { return size_; }
    void bind() const;
    GLuint texture() const { return depth_; }

private:
    bool create(glm::ivec2 size);

    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
