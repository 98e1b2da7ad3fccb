/*
 * Turns html5 callbacks into queued Events, which pump() later replays into input_. Positions stay
 * in CSS pixels until pump() converts them, after it has brought the canvas size up to date.
 * Visibility and fullscreen bypass the queue and reach window_ inside the callback itself.
 * fingers_ links both halves: the touch callback claims and releases slots, while a replayed
 * Cancel or a hidden page frees them. The callbacks hold a raw pointer to the pump, which the
 * destructor withdraws.
 */
#include "engine/platform/web/web_event_pump.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

using Type = WebEventPump::Event::Type;

// Browsers start audio suspended until a gesture; touchstart is no gesture in some of them,
// so every end of a touch, click and key asks again until the audio runs.
EM_JS(void, kivuto_wake_audio, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        // AL belongs to Emscripten's OpenAL library and is undefined in a build without it, hence
        // the check above.
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
    }
});

// A hidden page keeps no sound playing behind the child's back.
EM_JS(void, kivuto_suspend_audio, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === 'running') c.audioCtx.suspend();
    }
});

// Maps a KeyboardEvent.code, which names the physical key whatever the keyboard layout, to a Key.
// Letters, digits and F-keys are computed by offset, so their enumerators in Key must stay
// consecutive: "KeyC" gives Key::A + 2. Other codes go through the table, and unlisted ones give
// Unknown.
Key keyFor(const char* code) {
    const std::string_view c(code);
    if (c.size() == 4 && c.substr(0, 3) == "Key" && c[3] >= 'A' && c[3] <= 'Z') return Key(int(Key::A) + (c[3] - 'A'));
    if (c.size() == 6 && c.substr(0, 5) == "Digit" && c[5] >= '0' && c[5] <= '9')
        return Key(int(Key::Num0) + (c[5] - '0'));
    // "F5" and "F12" fit this length; "F12" parses to 12 and gives Key::F1 + 11. "F0" and "F13"
    // parse but fall outside 1 to 12. Returning Unknown early is fine because no name in the table
    // below starts with F.
    if (c.size() >= 2 && c[0] == 'F' && c.size() <= 3) {
        int n = 0;
        for (char d : c.substr(1)) {
            if (d < '0' || d > '9') return Key::Unknown;
            n = n * 10 + (d - '0');
        }
        if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
        return Key::Unknown;
    }
    struct Name {
        std::string_view code;
        Key key;
    };
    static constexpr Name kNames[] = {
        {"Escape", Key::Escape},       {"Enter", Key::Enter},         {"NumpadEnter", Key::Enter},
        {"Space", Key::Space},         {"Tab", Key::Tab},             {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},       {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},    {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift}, {"ControlLeft", Key::LeftCtrl}, {"ControlRight", Key::RightCtrl},
        {"AltLeft", Key::LeftAlt},     {"AltRight", Key::RightAlt},
    };
    for (const Name& n : kNames)
        if (n.code == c) return n.key;
    return Key::Unknown;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* pump = static_cast<WebEventPump*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event. Without the check, a second
        // finger landing would queue another Down for the first.
        if (!t.isChanged) continue;
        const bool start = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        // Only a touchstart may claim a slot. A move or end whose finger has none gets -1 and is
        // skipped.
        const int slot = pump->touchSlot(t.identifier, start);
        if (slot < 0) continue;
        WebEventPump::Event ev;
        // Pointer 0 is the mouse, so slots 0 to 9 become pointers 1 to 10.
        ev.pointer = slot + 1;
        ev.at = {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: ev.type = Type::Down; break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: ev.type = Type::Move; break;
            // End and cancel both land here, so a touch the browser takes away is released like a
            // lifted one.
            default:
                ev.type = Type::Up;
                // The slot is freed on arrival, not when the Up is replayed. A new finger may take
                // it at once, as its Down is queued behind this Up.
                pump->releaseTouch(slot);
                break;
        }
        pump->queue(ev);
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kivuto_wake_audio();
    return EM_TRUE;  // no page scrolling or zooming, and no mouse events made up after it
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* pump = static_cast<WebEventPump*>(user);
    // Presses and releases count for the main button only. Moves are let through before the button
    // is looked at, since it means nothing for them.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    WebEventPump::Event ev;
    ev.pointer = Input::kMouseId;
    ev.at = {static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: ev.type = Type::Down; break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            ev.type = Type::Up;
            kivuto_wake_audio();
            break;
        default: ev.type = Type::Move; break;
    }
    pump->queue(ev);
    return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
    WebEventPump::Event ev;
    ev.type = Type::Wheel;
    // Lines or pixels: a notch is a step of one either way, as the desktop's wheel counts.
    const double dy = e->deltaY;
    // Only the sign of deltaY is used, so 3 lines and 120 pixels both give -1. A purely sideways
    // scroll gives 0.
    ev.at = {0.0f, dy < 0.0 ? 1.0f : dy > 0.0 ? -1.0f : 0.0f};
    static_cast<WebEventPump*>(user)->queue(ev);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* pump = static_cast<WebEventPump*>(user);
    const Key key = keyFor(e->code);
    // Comes before the Unknown test so that keys the game does not map wake the audio too.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) kivuto_wake_audio();
    if (key == Key::Unknown) return EM_FALSE;
    // F-keys stay the browser's (reload, fullscreen, its tools).
    const bool browsers = key >= Key::F1 && key <= Key::F12;
    // Auto-repeat is not queued, but it is still consumed for the game's keys; otherwise a held
    // Space or arrow could scroll the page.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && e->repeat) return browsers ? EM_FALSE : EM_TRUE;
    // Called here and not from pump() because browsers grant fullscreen only in response to a user
    // gesture. The Enter press is still queued afterwards.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && key == Key::Enter && e->altKey) pump->toggleFullscreen();
    WebEventPump::Event ev;
    ev.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? Type::KeyDown : Type::KeyUp;
    ev.key = key;
    pump->queue(ev);
    return browsers ? EM_FALSE : EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebEventPump*>(user)->visibilityChanged(!e->hidden);
    return EM_FALSE;
}

EM_BOOL onBlur(int type, const EmscriptenFocusEvent*, void* user) {
    // A finger or button let go outside the page would otherwise stay held.
    WebEventPump::Event ev;
    // Queued rather than applied at once, so that it takes effect after the presses that arrived
    // before it.
    ev.type = Type::Cancel;
    static_cast<WebEventPump*>(user)->queue(ev);
    return EM_FALSE;
}

}  // namespace

WebEventPump::WebEventPump(Input& input, WindowListener& window, WebCanvas& canvas)
    : input_(input), window_(window), canvas_(canvas) {
    queue_.reserve(256);
    // The destructor asks for the selector again, so the canvas must outlive the pump.
    const char* target = canvas_.selector();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    // Up and move on the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(target, this, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

// A null callback unregisters the handler. Each target must match the one used in the constructor,
// or a handler would stay behind with a dangling pump pointer; a callback added there needs its
// line here.
WebEventPump::~WebEventPump() {
    const char* target = canvas_.selector();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebEventPump::queue(const Event& e) { queue_.push_back(e); }

// Looks for the identifier first, so a finger already tracked keeps its slot. A new one takes the
// lowest free slot: with fingers 0 and 1 down, lifting the first and touching again gives 0.
int WebEventPump::touchSlot(long identifier, bool allocate) {
    for (int i = 0; i < kMaxTouches; ++i)
        if (fingers_[i].used && fingers_[i].id == identifier) return i;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxTouches; ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {identifier, true};
            return i;
        }
    return -1;  // more fingers than we track: ignored
}

void WebEventPump::visibilityChanged(bool visible) {
    if (!visible) {
        input_.cancelPointers();
        // Fingers still on the glass lose their slots, so their later moves and ends are ignored
        // until they touch anew.
        for (Finger& f : fingers_) f.used = false;
        kivuto_suspend_audio();
    } else {
        kivuto_wake_audio();
    }
    // Told last, once the pointers are let go and the audio has been asked to stop or resume.
    window_.focusChanged(visible);
}

glm::vec2 WebEventPump::toPixels(glm::vec2 css) const {
    // A canvas with no size yet counts as 1 by 1, which avoids dividing by zero.
    const glm::vec2 win = glm::max(glm::vec2(canvas_.windowSize()), glm::vec2(1.0f));
    const glm::vec2 px(canvas_.pixelSize());
    // With a 400x300 window and 800x600 pixels, CSS (100, 50) scales to (200, 100) and flips to
    // (200, 500).
    const glm::vec2 p = css * (px / win);
    return {p.x, px.y - p.y};
}

void WebEventPump::pump() {
    // Must precede the replay, since toPixels() uses the canvas sizes.
    if (canvas_.syncSize()) window_.resized(canvas_.windowSize());
    // A press and its release in one frame would read as neither held nor a tap to the
    // buttons: a release that follows its own press waits, with all after it, for the
    // next frame (quick taps, and test drivers, let go within a frame).
    std::uint32_t pressedNow = 0;
    std::size_t done = 0;
    for (; done < queue_.size(); ++done) {
        const Event& e = queue_[done];
        const std::uint32_t bit = 1u << static_cast<unsigned>(e.pointer);
        // For a queued Down 1, Up 1, Down 2, this frame replays the first Down and stops; the Up
        // and the second Down follow next frame. Stopping, rather than skipping the Up, keeps
        // events in order.
        if (e.type == Type::Up && (pressedNow & bit)) break;
        switch (e.type) {
            case Type::Down:
                input_.pointerDown(e.pointer, toPixels(e.at));
                pressedNow |= bit;
                break;
            case Type::Move: input_.pointerMove(e.pointer, toPixels(e.at)); break;
            case Type::Up: input_.pointerUp(e.pointer, toPixels(e.at)); break;
            case Type::Cancel:
                input_.cancelPointers();
                for (Finger& f : fingers_) f.used = false;
                break;
            case Type::Wheel: input_.wheel(e.at); break;
            case Type::KeyDown: input_.keyDown(e.key); break;
            case Type::KeyUp: input_.keyUp(e.key); break;
        }
    }
    // Drops just the replayed events; a release that was held back becomes the front of the queue.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));
}

}  // namespace engine
