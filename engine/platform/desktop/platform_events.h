// What a platform backend reports besides input: window notifications, and a source of
// events drained once per frame. SDL-free, so a browser backend can implement them too.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void quitRequested() = 0;  // may come twice for one close (window, then app)
    virtual void focusChanged(bool focused) = 0;
    virtual void resized(glm::ivec2 windowSize) = 0;
    virtual void toggleFullscreen() = 0;
};

// Anything that feeds platform events once per frame; never waits.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void pump() = 0;
};

}  // namespace engine
