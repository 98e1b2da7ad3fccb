/*
 * Opens an SDL window with an OpenGL ES context, presents its back buffer and copies it out.
 * create() starts by tearing down what was open, and its failures after video init go through
 * destroy(), so no half-built window remains. The window and context pointers double as the open
 * state: methods that need one check it first and otherwise do nothing or return an empty value.
 * GL calls such as readPixels() act on the current context, so with several contexts makeCurrent()
 * comes first.
 */
#include "engine/platform/sdl/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

namespace engine {

namespace {
SDL_Window* sdlWindow(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

Window::~Window() { destroy(); }

bool Window::create(const std::string& title, int width, int height, const WindowOptions& options) {
    destroy();
    headless_ = options.headless;
    // SDL picks its driver during video init, so the hint must precede it; override priority makes
    // it win over an SDL_VIDEODRIVER environment variable.
    if (headless_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("video init failed: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps can fail, so destroy() gives the video subsystem back on those
    // paths too.
    ownsVideo_ = true;

    // SDL uses these attributes when it makes the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !headless_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        // The message is taken before destroy(), whose own SDL calls could replace it.
        error_ = std::string("window creation failed: ") + SDL_GetError();
        destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(sdlWindow(window_));
    if (!context_) {
        error_ = std::string("OpenGL ES 3.0 context creation failed: ") + SDL_GetError();
        destroy();
        return false;
    }
    SDL_GL_MakeCurrent(sdlWindow(window_), static_cast<SDL_GLContext>(context_));
    fullscreen_ = options.fullscreen && !headless_;
    // The swap interval belongs to the current context, so this follows the MakeCurrent call.
    setVsync(options.vsync);
    return true;
}

// Undoes create() in reverse: context, window, then video. Each handle is cleared, so a second
// call, such as the destructor's after an explicit destroy(), does nothing.
void Window::destroy() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(sdlWindow(window_));
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0};
    if (window_) SDL_GetWindowSize(sdlWindow(window_), &s.x, &s.y);
    return s;
}

// On a high-density screen this can exceed size(): a 1280x720 window may have 2560x1440 pixels.
glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s{0};
    if (window_) SDL_GL_GetDrawableSize(sdlWindow(window_), &s.x, &s.y);
    return s;
}

void Window::setSize(int width, int height) {
    if (window_) SDL_SetWindowSize(sdlWindow(window_), width, height);
}

void Window::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(sdlWindow(window_), title.c_str());
}

void Window::keepScreenAwake() { SDL_DisableScreenSaver(); }

bool Window::setClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

bool Window::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void Window::setFullscreen(bool on) {
    if (!window_ || headless_) return;
    // The flag changes only when SDL accepts the switch, so fullscreen() keeps the last state that
    // took effect.
    if (SDL_SetWindowFullscreen(sdlWindow(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool Window::setVsync(bool on) {
    if (!context_) return false;
    const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    // A refused interval is recorded as vsync off, whichever way was asked.
    vsync_ = ok ? on : false;
    return ok;
}

void Window::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(sdlWindow(window_), static_cast<SDL_GLContext>(context_));
}

void Window::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(sdlWindow(window_));
    // Offscreen, presenting waits for nothing, so a fast loop queues frame after frame in
    // the software renderer and memory grows without end. Waiting here keeps one in flight.
    if (headless_ && context_) glFinish();
}

std::vector<std::uint8_t> Window::readPixels() const {
    std::vector<std::uint8_t> out;
    readPixels(out);
    return out;
}

void Window::readPixels(std::vector<std::uint8_t>& out) const {
    const glm::ivec2 s = drawableSize();
    // Sized and zeroed before the checks, so old contents never survive: a closed window gives an
    // empty vector.
    out.assign(static_cast<std::size_t>(s.x) * s.y * 4, 0);
    if (!context_ || s.x <= 0 || s.y <= 0) return;
    // The default framebuffer stays bound afterwards; code drawing into its own must bind it
    // again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL rows run bottom-up; callers want image order.
    const std::size_t row = static_cast<std::size_t>(s.x) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < s.y / 2; ++y) {
        std::uint8_t* a = out.data() + row * y;
        std::uint8_t* b = out.data() + row * (s.y - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// SDL gives no window the id 0, so it can stand for a closed one.
std::uint32_t Window::windowId() const { return window_ ? SDL_GetWindowID(sdlWindow(window_)) : 0; }

std::string Window::glVersion() const {
    if (!context_) return {};
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

std::string Window::glRenderer() const {
    if (!context_) return {};
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}

}  // namespace engine
