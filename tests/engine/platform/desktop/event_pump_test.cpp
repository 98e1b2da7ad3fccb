/*
 * Sends SDL events through the EventPump and checks what comes out on the other side. Pointer, key
 * and gamepad events end up in Input, while window events and the fullscreen shortcuts go to the
 * listener. On the way, positions are turned from SDL's top-left origin into pixels from the
 * bottom-left, and SDL's finger ids into small pointer ids. Most tests hand events straight to
 * handle(); pump() is used where the per-frame cursor movement or SDL's own queue matters.
 */
#include <gtest/gtest.h>

#include "engine/platform/desktop/event_pump.h"

using namespace engine;

namespace {
// Counts or stores each callback, so the tests can check both how often and in what order they
// came.
struct Listener : WindowListener {
    int quits = 0, fullscreenToggles = 0;
    std::vector<bool> focus;
    std::vector<glm::ivec2> sizes;
    void quitRequested() override { ++quits; }
    void focusChanged(bool f) override { focus.push_back(f); }
    void resized(glm::ivec2 s) override { sizes.push_back(s); }
    void toggleFullscreen() override { ++fullscreenToggles; }
};

// A window of 400x300 units drawn at 800x600 pixels (a high-density screen).
struct Rig {
    // The pump works on the input, listener and display of this rig, so it is declared last: they
    // exist before it is built and outlive it.
    Input input;
    Listener listener;
    NullDisplay display{{400, 300}};
    struct HiDpi : NullDisplay {
        using NullDisplay::NullDisplay;
        // Only the pixel size is overridden. The window stays at 400x300 units, which gives the
        // factor of two that the position checks rely on.
        glm::ivec2 pixelSize() const override { return {800, 600}; }
    } hidpi{{400, 300}};
    EventPump pump{input, listener, hidpi};

    void send(SDL_Event e) { pump.handle(e); }
    // Positions are in window units from the top-left, as SDL reports them. The which value names
    // the mouse, and SDL_TOUCH_MOUSEID marks one made up from a touch.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in units or pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        send(e);
    }
    void window(Uint8 event, int d1 = 0, int d2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = d1;
        e.window.data2 = d2;
        send(e);
    }
};
}  // namespace

TEST(EventPump, MouseBecomesPrimaryPointerInPixelsFromBottomLeft) {
    Rig rig;
    rig.mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    EXPECT_TRUE(rig.input.primaryPressed());
    // x is 100 * 2 = 200 and y is 600 - 50 * 2 = 500.
    EXPECT_EQ(rig.input.primaryPosition(), glm::vec2(200, 500));  // doubled, y flipped
    rig.input.beginFrame();
    rig.mouseButton(SDL_MOUSEBUTTONUP, 100, 50);
    EXPECT_TRUE(rig.input.primaryReleased());

    // The mouse SDL makes up from a touch is ignored: the finger itself is reported.
    rig.input.beginFrame();
    rig.mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(rig.input.primaryPressed());
}

TEST(EventPump, FingersAreSeparateTouchesForPinching) {
    Rig rig;
    rig.finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    rig.finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
    ASSERT_EQ(rig.input.touchCount(), 2);
    // 0.25 of 800 is 200, and a quarter down from the top leaves 600 - 150 = 450.
    EXPECT_EQ(rig.input.touch(0)->position, glm::vec2(200, 450));
    EXPECT_EQ(rig.input.touch(1)->position, glm::vec2(600, 300));
    EXPECT_TRUE(rig.input.primaryPressed());  // the first finger taps like a click
    rig.input.beginFrame();
    rig.finger(SDL_FINGERMOTION, 2002, 1.0f, 0.5f);
    EXPECT_EQ(rig.input.touch(1)->position, glm::vec2(800, 300));
    rig.finger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
    rig.input.beginFrame();
    EXPECT_EQ(rig.input.touchCount(), 1);
    // A lifted finger's slot is reused; an unknown finger's motion is ignored.
    rig.finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f);
    rig.finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f);
    EXPECT_EQ(rig.input.touchCount(), 2);
    // Finger 3003 has taken pointer id 1, which the lifted 1001 gave back. Passing SDL's ids
    // straight on would leave this lookup empty.
    EXPECT_NE(rig.input.pointer(1), nullptr);
}

TEST(EventPump, KeysAndFullscreenShortcuts) {
    Rig rig;
    rig.key(SDL_KEYDOWN, SDLK_LSHIFT);
    rig.key(SDL_KEYDOWN, SDLK_g);
    EXPECT_TRUE(rig.input.keyHeld(Key::LeftShift));
    EXPECT_TRUE(rig.input.keyPressed(Key::G));
    rig.key(SDL_KEYDOWN, SDLK_ESCAPE);
    rig.key(SDL_KEYDOWN, SDLK_u);
    EXPECT_TRUE(rig.input.keyPressed(Key::Escape));
    EXPECT_TRUE(rig.input.keyPressed(Key::U));
    EXPECT_EQ(rig.listener.fullscreenToggles, 0);

    rig.key(SDL_KEYDOWN, SDLK_F11);
    rig.key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1);  // auto-repeat does not toggle back
    rig.key(SDL_KEYDOWN, SDLK_RETURN);             // Enter alone does not toggle
    rig.key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    // One toggle from the first F11 and one from Alt+Enter.
    EXPECT_EQ(rig.listener.fullscreenToggles, 2);
    rig.input.beginFrame();
    rig.key(SDL_KEYUP, SDLK_g);
    EXPECT_TRUE(rig.input.keyReleased(Key::G));
}

TEST(EventPump, WindowEventsReachTheListener) {
    Rig rig;
    rig.window(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 600);
    // The button goes down before focus is lost, since its up event might go to another window and
    // never arrive here.
    rig.mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    rig.window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing focus lets go of the button, which would otherwise stay held.
    EXPECT_FALSE(rig.input.primaryHeld());
    rig.window(SDL_WINDOWEVENT_FOCUS_GAINED);
    rig.window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    rig.send(quit);
    // The size is passed on as the event gave it, without the pixel factor.
    EXPECT_EQ(rig.listener.sizes, (std::vector<glm::ivec2>{{1024, 600}}));
    EXPECT_EQ(rig.listener.focus, (std::vector<bool>{false, true}));
    // Closing the window and SDL_QUIT each ask to quit, so a listener must cope with being asked
    // twice.
    EXPECT_EQ(rig.listener.quits, 2);
}

TEST(EventPump, GamepadMovesACursorAndPressesWithA) {
    Rig rig;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    rig.send(e);
    // The centre of 800x600 is (400, 300), and one press of the pad moves the cursor by 32 pixels.
    EXPECT_EQ(rig.pump.gamepadCursor(), glm::vec2(432, 300));  // from the centre, one step
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    rig.send(e);
    EXPECT_TRUE(rig.input.primaryPressed());
    EXPECT_TRUE(rig.input.gamepadPressed(GamepadButton::A));
    // The A button acts as a press of the primary pointer at the cursor, so code written for mouse
    // or touch works with a gamepad too.
    EXPECT_EQ(rig.input.primaryPosition(), glm::vec2(432, 300));
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    rig.send(e);
    // B stands in for the Escape key.
    EXPECT_TRUE(rig.input.keyPressed(Key::Escape));
    rig.input.beginFrame();
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    rig.send(e);
    EXPECT_TRUE(rig.input.primaryReleased());

    // The left stick moves the cursor a little every frame while it is tilted (up is up);
    // a slight tilt inside the dead zone does nothing.
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical stick axis is negative upwards, so this is a full tilt up. Input keeps that
    // sign, and only the cursor movement turns it round.
    axis.caxis.value = -32767;
    rig.send(axis);
    EXPECT_FLOAT_EQ(rig.input.gamepadAxisValue(GamepadAxis::LeftY), -1.0f);
    // The axis event only stores the tilt; the movement happens in pump(). Two calls at full tilt
    // add 12 pixels each, from 300 to 324.
    rig.pump.pump();
    rig.pump.pump();
    EXPECT_EQ(rig.pump.gamepadCursor(), glm::vec2(432, 324));
    // 3000 of 32767 is about 0.09 of full tilt, small enough to be ignored.
    axis.caxis.value = 3000;
    rig.send(axis);
    rig.pump.pump();
    EXPECT_EQ(rig.pump.gamepadCursor(), glm::vec2(432, 324));
}

TEST(EventPump, PumpDrainsSdlsQueueInOrder) {
    // SDL's event queue needs this subsystem running, which the tests that call handle() directly
    // do not.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Rig rig;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_s;
    // SDL copies the event into its queue, so e can be changed and pushed again.
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    rig.pump.pump();
    EXPECT_TRUE(rig.input.keyPressed(Key::S));
    EXPECT_TRUE(rig.input.keyReleased(Key::S));
    // Both events are handled in one pump, so the key reads as pressed and released in the same
    // frame and is no longer held.
    EXPECT_FALSE(rig.input.keyHeld(Key::S));
    SDL_Event left;
    // Zero means the queue is empty, so one pump() has taken everything that was waiting.
    EXPECT_EQ(SDL_PollEvent(&left), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
