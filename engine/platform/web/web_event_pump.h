// Turns the page's input (html5 touch, mouse, wheel and key events on the canvas) into
// engine::Input, and its visibility into the window notifications the desktop's focus
// changes give: a hidden page pauses the world, a shown one resumes it.
//
//   engine::WebEventPump pump(input, loop, canvas);
//   loop.setEventSource(&pump);   // pump() drains what arrived since the last frame
//
// Input events arrive between frames and wait in a queue, so a tap's press lands in the
// next frame, as on the desktop, and its release no earlier than the frame after. Visibility is told at once: a hidden page gets no more
// animation frames, and what pausing saves must be written before the tab may be closed.
// Fingers are touches with ids from 1 in the order they went down; the mouse is pointer 0,
// and the mouse events a browser makes up after a touch are refused at the touch itself.
// The first touch or key also wakes the page's audio, which browsers start suspended.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/desktop/platform_events.h"
#include "engine/platform/web/web_canvas.h"

namespace engine {

class WebEventPump : public EventSource {
public:
    static constexpr int kMaxTouches = 10;

    WebEventPump(Input& input, WindowListener& window, WebCanvas& canvas);
    ~WebEventPump() override;
    WebEventPump(const WebEventPump&) = delete;
    WebEventPump& operator=(const WebEventPump&) = delete;

    void pump() override;

    // What the html5 callbacks queue: positions in CSS pixels from the canvas's top-left.
    struct Event {
        enum class Type { Down, Move, Up, Cancel, Wheel, KeyDown, KeyUp } type = Type::Move;
        int pointer = 0;
        glm::vec2 at{0.0f};
        Key key = Key::Unknown;
    };
    void queue(const Event& e);
    // Slot (0-based) of a browser touch identifier; -1 when untracked and not allocated.
    int touchSlot(long identifier, bool allocate);
    void releaseTouch(int slot) { fingers_[static_cast<std::size_t>(slot)].used = false; }
    void visibilityChanged(bool visible);
    void toggleFullscreen() { window_.toggleFullscreen(); }

private:
    glm::vec2 toPixels(glm::vec2 css) const;  // CSS pixels, y down, to drawable pixels, y up

    Input& input_;
    WindowListener& window_;
    WebCanvas& canvas_;
    std::vector<Event> queue_;
    struct Finger {
        long id = 0;
        bool used = false;
    };
    std::array<Finger, kMaxTouches> fingers_{};
};

}  // namespace engine
