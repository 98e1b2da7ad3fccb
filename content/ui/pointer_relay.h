// Hands an element's pointer events to listeners set by whoever wires the scene: how a
// hold-to-act button, the joystick or the play area reach their controller's
// press / drag / release operations.
//
//   auto* relay = node->addComponent<PointerRelay>();
//   relay->down.add([ui](engine::PointerEventData& e) { ui->pressAccel(); });
#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace Velorin::Kivuto {

class PointerRelay : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    engine::UiEvent<engine::PointerEventData&> down, up, beginDrag, drag, endDrag;

    void onPointerDown(engine::PointerEventData& e) override { down.invoke(e); }
    void onPointerUp(engine::PointerEventData& e) override { up.invoke(e); }
    void onBeginDrag(engine::PointerEventData& e) override { beginDrag.invoke(e); }
    void onDrag(engine::PointerEventData& e) override { drag.invoke(e); }
    void onEndDrag(engine::PointerEventData& e) override { endDrag.invoke(e); }
};

}  // namespace Velorin::Kivuto
