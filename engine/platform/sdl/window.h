// A desktop window with an OpenGL ES 3.0 context made current on creation.
//
//   engine::Window win;
//   if (!win.create("Kivuto", 1280, 720, {.headless = true})) { /* win.error() */ }
//   renderer.init();  renderer.render(world);
//   auto rgba = win.readPixels();   // before swap: the back buffer, rows top-down
//   win.swap();
//
// Headless runs use SDL's offscreen video driver (set here when asked), so screenshots
// work without a display. Event polling stays with the desktop loop, which calls SDL.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
    bool headless = false;   // offscreen video driver, window never shown
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    int depthBits = 24;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its context; false (with error()) when either fails.
    bool create(const std::string& title, int width, int height, const WindowOptions& options = {});
    void destroy();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    glm::ivec2 size() const;          // window size in screen coordinates
    glm::ivec2 drawableSize() const;  // back-buffer size in pixels
    void setSize(int width, int height);
    void setTitle(const std::string& title);
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Keeps the screen from dimming or sleeping while the program runs.
    static void keepScreenAwake();
    // The desktop's clipboard and browser; false when the desktop refuses.
    static bool setClipboardText(const std::string& text);
    static bool openUrl(const std::string& url);
    // Returns whether the driver accepted the swap interval.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    bool headless() const { return headless_; }

    void makeCurrent();
    // Presents the back buffer; headless, also waits until the frame has been drawn.
    void swap();
    // The back buffer as RGBA8, rows top-down (call before swap).
    std::vector<std::uint8_t> readPixels() const;
    void readPixels(std::vector<std::uint8_t>& out) const;

    // The underlying SDL_Window*, for the desktop event pump (window id, fullscreen).
    void* nativeHandle() const { return window_; }
    std::uint32_t windowId() const;
    // GL implementation strings, for logs ("OpenGL ES 3.2 Mesa ...").
    std::string glVersion() const;
    std::string glRenderer() const;

private:
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    std::string error_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool headless_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
