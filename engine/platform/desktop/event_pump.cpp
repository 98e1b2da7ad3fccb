/*
 * Drains SDL's event queue and translates the events it knows into calls on Input or
 * WindowListener, dropping the rest. The mouse, left stick, d-pad and A button share one cursor
 * position, so a gamepad carries on from where the mouse last was. What must outlast a single
 * event is kept in the pump: finger slots, stick tilt, open controllers and whether A holds the
 * pointer down. Stick tilt is applied once the queue is empty, so it uses the latest axis values.
 */
#include "engine/platform/desktop/event_pump.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {
constexpr float kDpadStep = 32.0f;      // pixels per d-pad press
// Applied once per pump() call, so the cursor's speed follows the frame rate: 60 pumps a second at
// full tilt move it 720 pixels.
constexpr float kStickSpeed = 12.0f;    // pixels per frame at full tilt
constexpr float kStickDeadZone = 0.25f;

// The three ranges rely on SDL's codes and the Key enumerators both running consecutively: SDLK_c
// is 2 past SDLK_a, which gives Key::C. Reordering Key's letters, digits or function keys would
// break this arithmetic without a compile error.
std::optional<Key> keyFor(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return Key(int(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return Key(int(Key::Num0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Key(int(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

// Buttons with no GamepadButton counterpart, such as paddles, give nullopt and are not reported to
// Input.
std::optional<GamepadButton> buttonFor(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxis> axisFor(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}
}  // namespace

EventPump::EventPump(Input& input, WindowListener& window, const Display& display)
    : input_(input), window_(window), display_(display) {
    // Controllers are opened when their added event arrives, not here. The reserve only saves
    // reallocations, and a fifth controller still fits.
    pads_.reserve(4);
}

// The pump owns the controllers it opened, so it must be destroyed while SDL is still running.
EventPump::~EventPump() {
    for (auto* pad : pads_) SDL_GameControllerClose(pad);
}

void EventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Stick y grows downwards; the cursor's y grows upwards.
    if (glm::length(stick_) > kStickDeadZone) moveCursor(glm::vec2(stick_.x, -stick_.y) * kStickSpeed);
}

glm::vec2 EventPump::toPixels(float x, float y) const {
    // The floor of 1 avoids dividing by zero when the window reports no size. With an 800x600
    // window and 1600x1200 drawable pixels, (100, 50) scales to (200, 100) and flips to (200,
    // 1100).
    const glm::vec2 win = glm::max(glm::vec2(display_.windowSize()), glm::vec2(1.0f));
    const glm::vec2 px(display_.pixelSize());
    const glm::vec2 p = glm::vec2(x, y) * (px / win);
    return {p.x, px.y - p.y};
}

// Maps SDL's arbitrary finger ids to slots 0 to 9, or -1 when there is none. Known fingers are
// looked up first, so a second down for the same finger keeps its slot; a new finger takes the
// lowest free one.
int EventPump::touchSlot(SDL_FingerID finger, bool allocate) {
    for (int i = 0; i < kMaxTouches; ++i)
        if (fingers_[i].used && fingers_[i].id == finger) return i;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxTouches; ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {finger, true};
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

void EventPump::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            window_.quitRequested();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            input_.cancelPointers();
            window_.focusChanged(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            window_.focusChanged(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: window_.quitRequested(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: window_.focusChanged(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Buttons released outside the window would otherwise stay held.
                    input_.cancelPointers();
                    window_.focusChanged(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: window_.resized({e.window.data1, e.window.data2}); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL_TOUCH_MOUSEID marks mouse events synthesised from touches, which already arrive
            // as finger events.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            cursor_ = toPixels(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) input_.pointerDown(Input::kMouseId, cursor_);
            else input_.pointerUp(Input::kMouseId, cursor_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            cursor_ = toPixels(float(e.motion.x), float(e.motion.y));
            input_.pointerMove(Input::kMouseId, cursor_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            glm::vec2 d(e.wheel.preciseX, e.wheel.preciseY);
            // Flipped wheels report the opposite sign, so negating gives Input one convention
            // whatever the system's scroll setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            input_.wheel(d);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down may claim a slot. Motion and up events from a finger that found none get
            // -1 and are dropped.
            const int slot = touchSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            const glm::vec2 px(display_.pixelSize());
            // Finger coordinates are fractions of the window, so they scale straight to drawable
            // pixels: (0.25, 0.25) on 1000x800 becomes (250, 600).
            const glm::vec2 p(e.tfinger.x * px.x, (1.0f - e.tfinger.y) * px.y);
            // Slots start at 0 but id 0 is the mouse, so touches use ids 1 to 10.
            const int id = slot + 1;
            if (e.type == SDL_FINGERDOWN) input_.pointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input_.pointerMove(id, p);
            else {
                input_.pointerUp(id, p);
                fingers_[slot].used = false;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event's which is a device index, whereas on removal it is an instance id,
            // hence the different lookup below. A controller that fails to open is not stored and
            // does not count as connected.
            if (auto* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
            input_.setGamepadConnected(!pads_.empty());
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
            auto it = std::find(pads_.begin(), pads_.end(), pad);
            if (pad && it != pads_.end()) {
                SDL_GameControllerClose(*it);
                pads_.erase(it);
            }
            input_.setGamepadConnected(!pads_.empty());
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so the lowest value would divide to slightly below
            // -1 without the clamp.
            const float v = std::max(-1.0f, float(e.caxis.value) / 32767.0f);
            if (auto axis = axisFor(e.caxis.axis)) input_.gamepadAxis(*axis, v);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = v;
            break;
        }
        default:
            break;
    }
}

void EventPump::handleKey(const SDL_KeyboardEvent& k, bool down) {
    // Auto-repeat is dropped so that holding a key gives one keyDown, and holding F11 does not
    // keep toggling fullscreen.
    if (k.repeat) return;
    const auto key = keyFor(k.keysym.sym);
    if (!key) return;
    // The shortcut does not consume the key: Input still receives F11 or Enter below.
    if (down && (*key == Key::F11 || (*key == Key::Enter && (k.keysym.mod & KMOD_ALT))))
        window_.toggleFullscreen();
    if (down) input_.keyDown(*key);
    else input_.keyUp(*key);
}

// Moves the shared cursor and reports it as the mouse. On a 1000x800 display, a first d-pad press
// to the right starts from the centre (500, 400) and lands on (532, 400).
void EventPump::moveCursor(glm::vec2 by) {
    const glm::vec2 size(display_.pixelSize());
    if (cursor_.x < 0.0f) cursor_ = size * 0.5f;
    // The cursor stays on the last pixel at most, 999 for a width of 1000. The inner max keeps the
    // upper bound from going below zero when the display has no size.
    cursor_ = glm::clamp(cursor_ + by, glm::vec2(0.0f), glm::max(size - 1.0f, glm::vec2(0.0f)));
    input_.pointerMove(Input::kMouseId, cursor_);
}

void EventPump::handleButton(const SDL_ControllerButtonEvent& b, bool down) {
    // The button is reported as itself first; the switch below then adds its pointer or keyboard
    // role, so one press of A reaches Input both ways.
    if (auto button = buttonFor(b.button)) {
        if (down) input_.gamepadDown(*button);
        else input_.gamepadUp(*button);
    }
    switch (b.button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (cursor_.x < 0.0f) cursor_ = glm::vec2(display_.pixelSize()) * 0.5f;
            // Passes on changes only: a second controller's A pressed while the first is held
            // sends no second pointerDown.
            if (down == cursorDown_) break;
            cursorDown_ = down;
            if (down) input_.pointerDown(Input::kMouseId, cursor_);
            else input_.pointerUp(Input::kMouseId, cursor_);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (down) input_.keyDown(Key::Escape);
            else input_.keyUp(Key::Escape);
            break;
        // Each d-pad press moves one step and the release does nothing, so holding it does not
        // repeat.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) moveCursor({-kDpadStep, 0}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) moveCursor({kDpadStep, 0}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: if (down) moveCursor({0, kDpadStep}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: if (down) moveCursor({0, -kDpadStep}); break;
        default: break;
    }
}

}  // namespace engine
