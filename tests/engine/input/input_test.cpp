/*
 * Feeds raw pointer, key, wheel and gamepad events to Input and checks the state that game code
 * polls. beginFrame() draws the line between frames: it clears the pressed and released flags and
 * the wheel, drops lifted fingers and takes the current positions as the start for deltas. Events
 * sent after it belong to that frame, so the order of these calls is what each test is about.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace engine;

TEST(Input, MouseFlagsLastOneFrame) {
    Input in;
    in.beginFrame();
    in.pointerMove(0, {10, 10});
    in.pointerDown(0, {12, 10});
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_TRUE(in.primaryHeld());
    EXPECT_EQ(in.primaryDelta(), glm::vec2(12, 10));  // the frame began at the origin

    in.beginFrame();
    EXPECT_FALSE(in.primaryPressed());
    EXPECT_TRUE(in.primaryHeld());
    in.pointerMove(0, {20, 15});
    // Measured from where the frame began, (12, 10), and not from the last event; the press
    // position stays put for the whole drag.
    EXPECT_EQ(in.primaryDelta(), glm::vec2(8, 5));
    EXPECT_EQ(in.pointer(0)->pressPosition, glm::vec2(12, 10));

    in.beginFrame();
    in.pointerUp(0, {21, 15});
    EXPECT_TRUE(in.primaryReleased());
    EXPECT_FALSE(in.primaryHeld());
    in.beginFrame();
    EXPECT_FALSE(in.primaryReleased());
    EXPECT_EQ(in.primaryPosition(), glm::vec2(21, 15));  // the mouse keeps hovering
}

// Pressed and released are kept apart from held, so a tap shorter than a frame is not lost to code
// that polls once a frame.
TEST(Input, TapWithinOneFrameReadsAsDownAndUp) {
    Input in;
    in.beginFrame();
    in.pointerDown(1, {5, 5});
    in.pointerUp(1, {5, 5});
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_TRUE(in.primaryReleased());
    EXPECT_FALSE(in.primaryHeld());
    EXPECT_EQ(in.touchCount(), 0);
    ASSERT_NE(in.pointer(1), nullptr);  // still known for this frame's events
    in.beginFrame();
    EXPECT_EQ(in.pointer(1), nullptr);
}

TEST(Input, FirstFingerIsPrimaryAndTouchesKeepTheirOrder) {
    Input in;
    in.beginFrame();
    in.pointerDown(7, {100, 100});
    in.beginFrame();
    in.pointerDown(3, {200, 100});
    EXPECT_FALSE(in.primaryPressed());  // the second finger is not the primary
    EXPECT_EQ(in.primaryId(), 7);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0)->id, 7);
    EXPECT_EQ(in.touch(1)->id, 3);
    EXPECT_EQ(in.touch(2), nullptr);

    // Pinch: each finger's delta since the frame began.
    in.beginFrame();
    in.pointerMove(7, {90, 100});
    in.pointerMove(3, {210, 100});
    EXPECT_EQ(in.touch(0)->delta(), glm::vec2(-10, 0));
    // The frame's starting position stays at 200 while the finger is already at 210, so both ends
    // of the movement can be read.
    EXPECT_EQ(in.touch(1)->framePosition, glm::vec2(200, 100));

    in.beginFrame();
    in.pointerUp(7, {90, 100});
    EXPECT_TRUE(in.primaryReleased());
    // A lifted finger leaves the touch list at once, although its release can still be read this
    // frame. Finger 3 moves up to index 0, so an index does not identify a finger over time; the
    // id does.
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0)->id, 3);
    in.beginFrame();
    EXPECT_EQ(in.primaryId(), Input::kMouseId);
    EXPECT_EQ(in.primaryPosition(), glm::vec2(90, 100));  // where the finger left
    EXPECT_FALSE(in.primaryHeld());                        // finger 3 does not take over
}

TEST(Input, OddEventsAreHarmless) {
    Input in;
    in.beginFrame();
    in.pointerUp(4, {1, 1});    // up without down
    in.pointerMove(5, {1, 1});  // move of an unknown finger
    in.pointerDown(-2, {1, 1});
    // The one pointer is the mouse, which is there from the start; the three events above must not
    // add another.
    EXPECT_EQ(in.pointerCount(), 1u);
    for (int id = 1; id <= 12; ++id) in.pointerDown(id, {float(id), 0});
    // The mouse takes one of the slots, so there is room for one finger fewer than kMaxPointers,
    // and further downs are dropped.
    EXPECT_EQ(in.touchCount(), int(Input::kMaxPointers) - 1);
    in.pointerDown(1, {50, 50});  // a repeated down moves, it does not press again
    EXPECT_EQ(in.pointer(1)->pressPosition, glm::vec2(1, 0));
    EXPECT_EQ(in.pointer(1)->position, glm::vec2(50, 50));

    in.cancelPointers();
    EXPECT_EQ(in.touchCount(), 0);
    // Cancelling counts as a release, so code that is waiting for the finger to lift still sees
    // it. The entries go at the next beginFrame.
    EXPECT_TRUE(in.pointer(12 - 2)->released);
    in.beginFrame();
    EXPECT_EQ(in.pointerCount(), 1u);
}

TEST(Input, KeysGamepadAndWheel) {
    Input in;
    in.beginFrame();
    in.keyDown(Key::LeftShift);
    in.keyDown(Key::G);
    in.wheel({0, 1});
    in.wheel({0, 2});
    in.gamepadDown(GamepadButton::A);
    in.gamepadAxis(GamepadAxis::LeftX, 3.0f);
    EXPECT_TRUE(in.keyPressed(Key::G));
    EXPECT_TRUE(in.keyHeld(Key::LeftShift));
    EXPECT_TRUE(in.anyKeyPressed());
    // Wheel steps within a frame add up, 1 + 2 = 3, while an axis value is clamped, here from 3 to
    // 1.
    EXPECT_EQ(in.wheelDelta(), glm::vec2(0, 3));
    EXPECT_TRUE(in.gamepadPressed(GamepadButton::A));
    EXPECT_EQ(in.gamepadAxisValue(GamepadAxis::LeftX), 1.0f);

    in.beginFrame();
    in.keyDown(Key::G);  // auto-repeat
    EXPECT_FALSE(in.keyPressed(Key::G));
    EXPECT_TRUE(in.keyHeld(Key::G));
    EXPECT_EQ(in.wheelDelta(), glm::vec2(0));
    in.keyUp(Key::G);
    in.gamepadUp(GamepadButton::A);
    EXPECT_TRUE(in.keyReleased(Key::G));
    EXPECT_FALSE(in.keyHeld(Key::G));
    EXPECT_TRUE(in.gamepadReleased(GamepadButton::A));
    in.keyUp(Key::Escape);  // never down
    // A release is reported only for a key that was down, so a stray up does nothing.
    EXPECT_FALSE(in.keyReleased(Key::Escape));
    in.keyDown(Key::Count);  // out of range is ignored
    // Also confirms that the repeated G above did not count as a press.
    EXPECT_FALSE(in.anyKeyPressed());
}
