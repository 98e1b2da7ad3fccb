// Hands an element's pointer events to listeners set by whoever wires the scene: how a
// hold-to-act button, the joystick or the play area reach their controller's
// press / drag / release operations.
//
//   auto* relay = node->addComponent<PointerRelay>();
//   relay->down.add([ui](PointerEventData& e) { ui->pressAccel(); });
#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class PointerRelay : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    UiEvent<PointerEventData&> down, up, beginDrag, drag, endDrag;

    void onPointerDown(PointerEventData& e) override { down.invoke(e); }
    void onPointerUp(PointerEventData& e) override { up.invoke(e); }
    void onBeginDrag(PointerEventData& e) override { beginDrag.invoke(e); }
    void onDrag(PointerEventData& e) override { drag.invoke(e); }
    void onEndDrag(PointerEventData& e) override { endDrag.invoke(e); }
};

}  // namespace engine
