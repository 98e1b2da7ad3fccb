// The area behind the stored trains: a drag that starts on no train scrolls the list. It
// lies behind the trains in the world, so a drag on a car reaches the car first.
//
//   auto* area = node->addComponent<ListDragArea>();
//   area->host = controller;
#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace Velorin::Kivuto {

class TrainEditorHost;

class ListDragArea : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    TrainEditorHost* host = nullptr;

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
};

}  // namespace Velorin::Kivuto
