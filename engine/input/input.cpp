/*
 * Holds pointer, key and gamepad state that events change as they arrive and queries read back.
 * Each down or up event updates a held state and raises a pressed or released flag; beginFrame
 * clears those flags, so it must run before the frame's events are fed in. Known pointers sit
 * packed at the front of pointers_, with the mouse fixed in slot 0, and lookups scan the first
 * count_ slots.
 */
#include "engine/input/input.h"

namespace engine {

Input::Input() { pointers_[0].id = kMouseId; }

// --- frame ----------------------------------------------------------------------

void Input::beginFrame() {
    // Compacts in place: kept never passes i, so no unread slot is overwritten and the order
    // stays. With mouse, lifted 3 and held 4, finger 4 moves to slot 1 and count_ becomes 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Pointer p = pointers_[i];
        if (p.id != kMouseId && !p.held) {
            // A lifted finger that was primary hands its last position to the mouse, as a
            // touch screen's emulated mouse stays where the finger left.
            if (p.id == primaryId_) {
                primaryId_ = kMouseId;
                // Slot 0 was already copied at i = 0, so this write lasts; framePosition is set
                // from it below, so the jump gives no delta.
                if (!pointers_[0].held) pointers_[0].position = p.position;
            }
            continue;
        }
        pointers_[kept++] = p;
    }
    count_ = kept;
    for (std::size_t i = 0; i < count_; ++i) {
        Pointer& p = pointers_[i];
        p.pressed = p.released = false;
        p.framePosition = p.position;
    }
    wheel_ = glm::vec2(0.0f);
    keyPressed_.reset();
    keyReleased_.reset();
    padPressed_.reset();
    padReleased_.reset();
}

// --- pointers -------------------------------------------------------------------

Pointer* Input::find(int id) {
    for (std::size_t i = 0; i < count_; ++i)
        if (pointers_[i].id == id) return &pointers_[i];
    return nullptr;
}

const Pointer* Input::findConst(int id) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (pointers_[i].id == id) return &pointers_[i];
    return nullptr;
}

void Input::pointerDown(int id, glm::vec2 position) {
    Pointer* p = find(id);
    if (!p) {
        // With the table full the finger gets no slot, so its later moves and ups find nothing and
        // are ignored.
        if (id < 0 || count_ == kMaxPointers) return;
        p = &pointers_[count_++];
        *p = Pointer{};
        p->id = id;
        // Without this, a new finger's first delta would be measured from the origin.
        p->framePosition = position;
    }
    if (p->held) {
        p->position = position;
        return;
    }
    // Must come before held is set, or touchCount() would count this finger and it could never
    // become primary.
    if (id == kMouseId) {
        primaryId_ = kMouseId;
    } else if (!primary().held && touchCount() == 0) {
        primaryId_ = id;
    }
    p->held = true;
    p->pressed = true;
    p->position = p->pressPosition = position;
}

void Input::pointerMove(int id, glm::vec2 position) {
    if (Pointer* p = find(id)) p->position = position;
}

// The slot stays until the next beginFrame so the release can be read; a tap within one frame
// shows both pressed and released.
void Input::pointerUp(int id, glm::vec2 position) {
    Pointer* p = find(id);
    if (!p || !p->held) return;
    p->position = position;
    p->held = false;
    p->released = true;
}

void Input::cancelPointers() {
    for (std::size_t i = 0; i < count_; ++i)
        if (pointers_[i].held) {
            pointers_[i].held = false;
            pointers_[i].released = true;
        }
}

const Pointer& Input::primary() const {
    const Pointer* p = findConst(primaryId_);
    return p ? *p : pointers_[0];
}

bool Input::primaryPressed() const { return primary().pressed; }
bool Input::primaryReleased() const { return primary().released; }
bool Input::primaryHeld() const { return primary().held; }
glm::vec2 Input::primaryPosition() const { return primary().position; }
glm::vec2 Input::primaryDelta() const { return primary().delta(); }

// The result points into pointers_, so beginFrame may put another pointer in its place.
const Pointer* Input::pointer(int id) const { return findConst(id); }

int Input::touchCount() const {
    int n = 0;
    for (std::size_t i = 1; i < count_; ++i)
        if (pointers_[i].held) ++n;
    return n;
}

const Pointer* Input::touch(int index) const {
    // index drops only on held fingers: with 3 lifted and 4 and 5 held, touch(1) gives 5.
    for (std::size_t i = 1; i < count_; ++i)
        if (pointers_[i].held && index-- == 0) return &pointers_[i];
    return nullptr;
}

// --- keys and gamepad -----------------------------------------------------------------

void Input::keyDown(Key key) {
    auto i = index(key);
    if (i >= kKeys || keyHeld_[i]) return;  // auto-repeat is not a new press
    keyHeld_[i] = keyPressed_[i] = true;
}

void Input::keyUp(Key key) {
    auto i = index(key);
    if (i >= kKeys || !keyHeld_[i]) return;
    keyHeld_[i] = false;
    keyReleased_[i] = true;
}

void Input::gamepadDown(GamepadButton b) {
    auto i = index(b);
    if (i >= kPad || padHeld_[i]) return;
    padHeld_[i] = padPressed_[i] = true;
}

void Input::gamepadUp(GamepadButton b) {
    auto i = index(b);
    if (i >= kPad || !padHeld_[i]) return;
    padHeld_[i] = false;
    padReleased_[i] = true;
}

void Input::gamepadAxis(GamepadAxis a, float value) {
    auto i = index(a);
    // Axis values last until the next event, since beginFrame leaves them alone.
    if (i < axes_.size()) axes_[i] = glm::clamp(value, -1.0f, 1.0f);
}

}  // namespace engine
