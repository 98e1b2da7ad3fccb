// Turns SDL events into engine::Input and window notifications (WindowListener).
// handle() is pure translation, so tests feed it hand-made SDL_Event values.
//
//   engine::EventPump pump(input, loop, display);
//   pump.pump();   // once per frame, after input.beginFrame(): drains SDL's queue, never waits
//
// The mouse is pointer 0; fingers are touches with ids from 1 (Input makes the first one
// primary, so SDL's mouse emulation of touches is ignored rather than counted twice).
// Positions become drawable pixels with the origin bottom-left, as Input expects. A gamepad
// reports its buttons and also drives the mouse pointer: the d-pad or left stick moves a
// cursor and A presses; B also acts as Escape. F11 and Alt+Enter ask for fullscreen.
#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/platform/desktop/display.h"
#include "engine/platform/desktop/platform_events.h"
#include "engine/input/input.h"

namespace engine {

class EventPump : public EventSource {
public:
    static constexpr int kMaxTouches = 10;

    EventPump(Input& input, WindowListener& window, const Display& display);
    ~EventPump() override;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    void pump() override;
    void handle(const SDL_Event& e);
    glm::vec2 gamepadCursor() const { return cursor_; }  // Input coordinates

private:
    glm::vec2 toPixels(float x, float y) const;  // window units to drawable pixels, y up
    int touchSlot(SDL_FingerID finger, bool allocate);
    void handleKey(const SDL_KeyboardEvent& k, bool down);
    void handleButton(const SDL_ControllerButtonEvent& b, bool down);
    void moveCursor(glm::vec2 by);

    Input& input_;
    WindowListener& window_;
    const Display& display_;
    struct Finger {
        SDL_FingerID id = 0;
        bool used = false;
    };
    std::array<Finger, kMaxTouches> fingers_{};
    glm::vec2 cursor_{-1.0f};  // negative until placed at the centre on first use
    glm::vec2 stick_{0.0f};
    bool cursorDown_ = false;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace engine
