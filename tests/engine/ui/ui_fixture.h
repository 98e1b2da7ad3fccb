// A world with one canvas at the reference resolution (scale 1: canvas point = screen
// point minus the screen centre), an input and an event system, plus a handler that
// records what it receives.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

using namespace engine;

// Drives UI tests from the pointer to the handler: a helper feeds a pointer event into the input,
// one world frame runs, the event system dispatches it, and what the handlers receive lands as
// "node.event" strings in one shared log. Tests build elements under the canvas, attach recorders,
// call the pointer helpers and compare what take() returns. Recorders write through a raw pointer,
// so the log must outlive the nodes that carry them.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string>* out;
    explicit Recorder(std::vector<std::string>* o) : out(o) {}
    void log(const char* what) { out->push_back(node()->name() + "." + what); }
    void onPointerDown(PointerEventData&) override { log("down"); }
    void onPointerUp(PointerEventData&) override { log("up"); }
    void onPointerClick(PointerEventData&) override { log("click"); }
    void onBeginDrag(PointerEventData&) override { log("begin"); }
    void onDrag(PointerEventData&) override { log("drag"); }
    void onEndDrag(PointerEventData&) override { log("end"); }
};

class UiFixture : public ::testing::Test {
protected:
    static constexpr glm::vec2 kScreen{1334.0f, 750.0f};
    static constexpr glm::vec2 kCentre{667.0f, 375.0f};

    std::vector<std::string> log;  // declared first: the world's teardown may still log
    World world;
    Input input;
    // Built from the input, so it is declared after it: constructed later and destroyed earlier.
    EventSystem events{input};
    Canvas* canvas = nullptr;

    UiFixture() {
        input.setScreenSize(kScreen);
        world.install(&events);
        world.provide(&input);
        Node* root = world.sceneRoot().addChild("Canvas");
        canvas = root->addComponent<Canvas>();
    }
    // Members die in reverse order, events and input before the world. Both are detached here,
    // while they still exist, so that the world's own teardown does not run with pointers to dead
    // objects.
    ~UiFixture() override { world.uninstall(&events);
        world.withdraw(&input); }

    // An image centred at a canvas point.
    Node* element(Node* parent, const std::string& name, glm::vec2 at, glm::vec2 size = {100, 100}) {
        Node* n = parent->addChild(name);
        auto* rt = n->addComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        n->addComponent<Image>();
        return n;
    }
    Node* element(const std::string& name, glm::vec2 at, glm::vec2 size = {100, 100}) {
        return element(canvas->node(), name, at, size);
    }
    // Recorders share the fixture's log, so the order of events across several nodes can be
    // checked.
    Recorder* record(Node* n) { return n->addComponent<Recorder>(&log); }

    // Moves the origin from the centre to the screen's corner: canvas (100, -50) becomes screen
    // (767, 325).
    static glm::vec2 screen(glm::vec2 canvasPoint) { return canvasPoint + kCentre; }
    void frame() { world.frame(1.0f / 60.0f); }
    // One frame with these pointer events (canvas points).
    void down(glm::vec2 at, int id = 1) {
        input.beginFrame();
        input.pointerDown(id, screen(at));
        frame();
    }
    void move(glm::vec2 at, int id = 1) {
        input.beginFrame();
        input.pointerMove(id, screen(at));
        frame();
    }
    void up(glm::vec2 at, int id = 1) {
        input.beginFrame();
        input.pointerUp(id, screen(at));
        frame();
    }
    void idle() {
        input.beginFrame();
        frame();
    }
    // Press and release fall in two separate frames.
    void tap(glm::vec2 at, int id = 1) {
        down(at, id);
        up(at, id);
    }
    // Empties the log too, so the next call returns just what arrived after this one.
    std::vector<std::string> take() {
        auto out = log;
        log.clear();
        return out;
    }
};

using Log = std::vector<std::string>;

}  // namespace uitest
