// The input area behind a car while a train is composed (its collider is on only then):
// drags move the whole train, through the host.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace Velorin::Kivuto {

class Train2D;

class Wagon2DBack : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    // The train two levels up (back area, car, train).
    Train2D* train() const;

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
};

}  // namespace Velorin::Kivuto
