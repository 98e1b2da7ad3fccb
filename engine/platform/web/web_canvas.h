// The page's canvas with a WebGL2 context, as the frame loop's Display. The canvas fills
// the page (index.html's style); its drawing buffer follows the size it shows at, times
// the device pixel ratio up to a cap, so a phone's dense screen does not cost four times
// the pixels for a picture a child cannot tell apart.
//
//   engine::WebCanvas canvas;
//   if (!canvas.create({.maxPixelRatio = 2.0f})) log(canvas.error());
//   each frame: if (canvas.syncSize()) ...;  renderer.render(world);  // the browser presents
#pragma once
#include <string>

#include "engine/platform/desktop/display.h"

namespace engine {

struct WebCanvasOptions {
    const char* selector = "#canvas";
    // Beyond twice the CSS pixels a phone's picture gains nothing a child sees, at a high cost.
    float maxPixelRatio = 2.0f;
};

class WebCanvas : public Display {
public:
    WebCanvas() = default;
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Makes the WebGL2 context current; false (with error()) when the browser has none.
    bool create(const WebCanvasOptions& options = {});
    const std::string& error() const { return error_; }
    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool syncSize();
    const char* selector() const { return options_.selector; }

    glm::ivec2 windowSize() const override { return cssSize_; }
    glm::ivec2 pixelSize() const override { return pixelSize_; }
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    void setVsync(bool) override {}  // the browser paces frames by the display
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // The browser shows the frame when the callback returns; this only makes it opaque.
    void present() override;

private:
    WebCanvasOptions options_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 cssSize_{0};
    glm::ivec2 pixelSize_{0};
    std::vector<std::uint8_t> row_;
    std::string error_;
};

}  // namespace engine
