// The SDL window (engine_platform_sdl) as the frame loop's Display.
#pragma once
#include "engine/platform/desktop/display.h"
#include "engine/platform/sdl/window.h"

namespace engine {

// Forwards to the window and caches nothing, so sizes and fullscreen state have one home.
class WindowDisplay : public Display {
public:
    explicit WindowDisplay(Window& window) : window_(window) {}
    glm::ivec2 windowSize() const override { return window_.size(); }
    glm::ivec2 pixelSize() const override { return window_.drawableSize(); }
    bool fullscreen() const override { return window_.fullscreen(); }
    void setFullscreen(bool on) override { window_.setFullscreen(on); }
    void setVsync(bool on) override { window_.setVsync(on); }
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // A swap leaves the back buffer's contents undefined, so readPixels() belongs before it.
    void present() override { window_.swap(); }

private:
    // Borrowed: the window must outlive this object.
    Window& window_;
};

}  // namespace engine
