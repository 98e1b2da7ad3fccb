// Placed on the background of the creation scene's train list: hands its begin-drag, drag,
// end-drag, pointer-down and pointer-up events, with the pointer's screen position, to the
// creation controller (a drag that starts here carries no train).
//
//   auto* bg = listBackground->addComponent<DraggableStage>();
//   bg->target = creationController;   // or found in the scene on the first event
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Node;
}

namespace Velorin::Kivuto {

// What the creation controller answers to.
class StageDragTarget {
public:
    virtual ~StageDragTarget() = default;
    virtual void BeginDrag(engine::Node* train, glm::vec2 screenPosition) = 0;
    virtual void Drag(glm::vec2 screenPosition) = 0;
    virtual void EndDrag(glm::vec2 screenPosition) = 0;
    virtual void PointerDown(glm::vec2 screenPosition) = 0;
    virtual void PointerUp(glm::vec2 screenPosition) = 0;
};

class DraggableStage : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    StageDragTarget* target = nullptr;

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

private:
    StageDragTarget* resolve();
};

}  // namespace Velorin::Kivuto
