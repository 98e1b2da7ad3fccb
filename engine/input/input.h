// Pointer, key and gamepad state for one frame, fed by a platform backend or a script.
//
// Screen positions are in pixels with the origin at the bottom-left corner and y up (the
// canvas's orientation); backends with a top-left origin flip y. Pointer 0 is the mouse
// (its left button); touches get ids from 1. The primary pointer is the mouse, or the
// first finger down when no mouse button is held, so taps and clicks read alike.
//
//   input.beginFrame();                 // once per frame, before the backend's events
//   input.pointerDown(3, {100, 200});   // events as they arrive
//   if (input.primaryPressed()) tap(input.primaryPosition());
//   if (input.touchCount() == 2) pinch(input.touch(0), input.touch(1));
//   if (input.keyPressed(Key::Escape)) back();
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <bitset>
#include <cstddef>

namespace engine {

enum class Key {
    Unknown,
    Escape, Enter, Space, Tab, Backspace, Delete,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class GamepadButton {
    A, B, X, Y, Back, Start, Guide, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct Pointer {
    int id = 0;
    bool held = false;      // down now
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    glm::vec2 position{0.0f};
    glm::vec2 framePosition{0.0f};  // where it was when the frame began
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta() const { return position - framePosition; }
};

class Input {
public:
    static constexpr int kMouseId = 0;
    static constexpr std::size_t kMaxPointers = 11;  // the mouse and ten fingers

    Input();

    // --- frame --------------------------------------------------------------------
    // Clears the "this frame" flags and deltas, and forgets fingers lifted last frame.
    void beginFrame();
    void setScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }
    glm::vec2 screenSize() const { return screenSize_; }

    // --- injection (backends, scripts, tests) ---------------------------------------
    // A finger beyond the tenth is ignored; a down for a pointer already down moves it.
    void pointerDown(int id, glm::vec2 position);
    void pointerMove(int id, glm::vec2 position);
    void pointerUp(int id, glm::vec2 position);
    // Drops every pointer at once (window lost focus, touches cancelled): each held one
    // reads as released this frame.
    void cancelPointers();
    void wheel(glm::vec2 delta) { wheel_ += delta; }
    void keyDown(Key key);
    void keyUp(Key key);
    void gamepadDown(GamepadButton button);
    void gamepadUp(GamepadButton button);
    void gamepadAxis(GamepadAxis axis, float value);
    void setGamepadConnected(bool connected) { gamepadConnected_ = connected; }

    // --- pointers -------------------------------------------------------------------
    bool primaryPressed() const;
    bool primaryReleased() const;
    bool primaryHeld() const;
    glm::vec2 primaryPosition() const;
    glm::vec2 primaryDelta() const;
    int primaryId() const { return primaryId_; }
    // A pointer known this frame (held, or released this frame); none otherwise.
    const Pointer* pointer(int id) const;
    // All pointers known this frame, mouse first then fingers in the order they went down.
    std::size_t pointerCount() const { return count_; }
    const Pointer& pointerAt(std::size_t index) const { return pointers_[index]; }
    // Fingers down now (the mouse not counted), in the order they went down.
    int touchCount() const;
    const Pointer* touch(int index) const;
    glm::vec2 wheelDelta() const { return wheel_; }

    // --- keys and gamepad ---------------------------------------------------------------
    bool keyPressed(Key key) const { return keyPressed_[index(key)]; }
    bool keyHeld(Key key) const { return keyHeld_[index(key)]; }
    bool keyReleased(Key key) const { return keyReleased_[index(key)]; }
    bool anyKeyPressed() const { return keyPressed_.any(); }
    bool gamepadConnected() const { return gamepadConnected_; }
    bool gamepadPressed(GamepadButton b) const { return padPressed_[index(b)]; }
    bool gamepadHeld(GamepadButton b) const { return padHeld_[index(b)]; }
    bool gamepadReleased(GamepadButton b) const { return padReleased_[index(b)]; }
    float gamepadAxisValue(GamepadAxis a) const { return axes_[index(a)]; }

private:
    template <class E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }
    Pointer* find(int id);
    const Pointer* findConst(int id) const;
    const Pointer& primary() const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPad = static_cast<std::size_t>(GamepadButton::Count);

    std::array<Pointer, kMaxPointers> pointers_{};  // [0] is the mouse, always present
    std::size_t count_ = 1;
    int primaryId_ = kMouseId;
    glm::vec2 wheel_{0.0f};
    glm::vec2 screenSize_{0.0f};
    std::bitset<kKeys> keyHeld_, keyPressed_, keyReleased_;
    std::bitset<kPad> padHeld_, padPressed_, padReleased_;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
    bool gamepadConnected_ = false;
};

}  // namespace engine
