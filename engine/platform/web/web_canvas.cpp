#include "engine/platform/web/web_canvas.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::create(const WebCanvasOptions& options) {
    options_ = options;
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    // An alpha channel as the desktop's window has, so the renderer may copy the screen
    // into its RGBA textures; present() makes it opaque before the page shows it.
    attr.alpha = EM_TRUE;
    attr.depth = EM_TRUE;
    attr.stencil = EM_TRUE;
    attr.antialias = EM_FALSE;  // the renderer smooths edges itself, at a cost it controls
    attr.premultipliedAlpha = EM_FALSE;
    attr.preserveDrawingBuffer = EM_FALSE;
    attr.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attr.failIfMajorPerformanceCaveat = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(options_.selector, &attr);
    if (ctx <= 0) {
        error_ = "this browser gives no WebGL2 context (code " + std::to_string(static_cast<int>(ctx)) + ")";
        return false;
    }
    context_ = static_cast<int>(ctx);
    emscripten_webgl_make_context_current(ctx);
    syncSize();
    return true;
}

bool WebCanvas::syncSize() {
    double cssW = 0.0, cssH = 0.0;
    if (emscripten_get_element_css_size(options_.selector, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, static_cast<double>(options_.maxPixelRatio));
    const glm::ivec2 css(std::max(1, static_cast<int>(std::lround(cssW))), std::max(1, static_cast<int>(std::lround(cssH))));
    const glm::ivec2 px(std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                        std::max(1, static_cast<int>(std::lround(cssH * ratio))));
    cssSize_ = css;
    if (px == pixelSize_) return false;
    pixelSize_ = px;
    emscripten_set_canvas_element_size(options_.selector, px.x, px.y);
    return true;
}

bool WebCanvas::fullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void WebCanvas::setFullscreen(bool on) {
    if (!on) {
        emscripten_exit_fullscreen();
        return;
    }
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // The browser grants fullscreen only inside an input handler: the request waits for the next one.
    emscripten_request_fullscreen_strategy(options_.selector, EM_TRUE, &strategy);
}

void WebCanvas::present() {
    // Translucent drawing leaves alpha below one, through which the page would show.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool WebCanvas::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (context_ <= 0 || pixelSize_.x <= 0 || pixelSize_.y <= 0) return false;
    width = pixelSize_.x;
    height = pixelSize_.y;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom-up; callers want image order.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    row_.resize(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * y;
        std::uint8_t* b = rgba.data() + row * (height - 1 - y);
        std::memcpy(row_.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, row_.data(), row);
    }
    return true;
}

}  // namespace engine
