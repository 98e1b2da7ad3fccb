// Depth texture seen from the directional light, sampled with hardware comparison.
#pragma once
#include "engine/render/gl.h"

namespace engine {

class ShadowMap {
public:
    ~ShadowMap() { release(); }
    bool create(int size);
    void release();
    bool valid() const { return fbo_ != 0; }
    int size() const { return size_; }
    void bind() const;
    GLuint texture() const { return depth_; }

private:
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    int size_ = 0;
};

}  // namespace engine
