// Turns the Input's pointers into pointer events on canvas elements and world objects.
// Runs in the World's preUpdate, so components see this frame's events before update().
//
// For each pointer the top-most canvas element that takes touches is hit (canvases by
// sortingOrder, then tree order; within a canvas later in the tree is on top). Only
// Graphics with raycastTarget take touches; a CanvasGroup with blocksRaycasts false or
// alpha 0 lets them through its whole subtree; a RectMask cuts off what lies outside it.
// When no element is hit the world raycasters are asked in the order they were added.
// Events then go to the hit node or the nearest parent that handles them (event_handlers.h):
//   down, up (to the node that took the down), click (down and up on the same node),
//   begin-drag / drag / end-drag (to the node under the down that handles drags, from the
//   first movement past the drag threshold until release, wherever the pointer goes),
//   enter / exit for canvas elements, and the mouse wheel.
// A drag taken by another node than the one pressed sends that one its up and no click.
//
//   engine::EventSystem events(input);
//   world.install(&events);                 // run each frame; world.service<EventSystem>()
//   events.addWorldRaycaster(&picker);
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class WorldRaycaster;

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(Input& input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    float dragThreshold = 10.0f;  // screen pixels
    bool sendEvents = true;      // off: nothing is hit or sent (a transition in progress)

    void addWorldRaycaster(WorldRaycaster* r);
    void removeWorldRaycaster(WorldRaycaster* r);

    void preUpdate(World& world) override;

    // The top-most canvas element at a screen point that takes touches; none when none.
    Node* raycastUi(World& world, glm::vec2 screen);
    // Whether the last event pass found a canvas element under this pointer.
    bool isPointerOverUi(int pointerId = Input::kMouseId) const;
    // The pointer's event data from the last pass; none when the pointer is not known.
    const PointerEventData* pointerData(int pointerId) const;
    Input& input() const { return input_; }

private:
    struct Slot {
        bool used = false;
        PointerEventData data;
    };
    void collectCanvases(World& world);
    Node* raycastCanvases(glm::vec2 screen);
    Node* raycastWorld(glm::vec2 screen);
    Slot& slotFor(int pointerId);
    void process(const Pointer& p);
    void processPress(PointerEventData& d);
    void processMove(PointerEventData& d);
    void processDrag(PointerEventData& d);
    void processRelease(PointerEventData& d, bool touch);
    void updateEnter(PointerEventData& d, Node* target);

    Input& input_;
    std::vector<Canvas*> canvases_;  // reused every frame, sorted top-most first
    std::vector<WorldRaycaster*> raycasters_;
    std::array<Slot, Input::kMaxPointers> slots_{};
};

}  // namespace engine
