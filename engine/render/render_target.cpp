/*
 * Owns a framebuffer with a colour texture and, on request, a depth-stencil renderbuffer. create()
 * frees what was held before building anew, and release() returns the object to its empty state. A
 * successful create() or read() leaves framebuffer 0 bound, so a caller drawing elsewhere must
 * bind its own target again.
 */
#include "engine/render/render_target.h"

namespace engine {

bool RenderTarget::create(int width, int height, bool depth) {
    release();
    if (width <= 0 || height <= 0) return false;
    size_ = {width, height};
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level; GL's default minifying filter expects mipmaps and would
    // treat it as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Zeroes the ids and the size, so valid() is false after a failed create().
    if (!ok) release();
    return ok;
}

void RenderTarget::release() {
    // Each id is tested on its own because depth_ stays 0 in a target made without depth.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::read(RgbaImage& out) const {
    if (!fbo_) {
        out = RgbaImage();
        return;
    }
    out.resize(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.flipRows();  // GL rows run bottom-up
}

}  // namespace engine
