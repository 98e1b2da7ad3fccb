/*
 * Passes pointer events that land behind the stored trains to the host by position alone, and
 * drops them while host is null.
 */
#include "creation/list_drag_area.h"

#include "composition/train_editor_host.h"
#include "engine/ui/pointer_event_data.h"

namespace Velorin::Kivuto {

void ListDragArea::onBeginDrag(engine::PointerEventData& e) {
    // No train was picked up here, so the second argument is null.
    if (host) host->BeginDrag(e.position, nullptr);
}

void ListDragArea::onDrag(engine::PointerEventData& e) {
    if (host) host->Drag(e.position);
}

void ListDragArea::onEndDrag(engine::PointerEventData& e) {
    if (host) host->EndDrag(e.position);
}

void ListDragArea::onPointerDown(engine::PointerEventData& e) {
    if (host) host->PointerDown(e.position);
}

void ListDragArea::onPointerUp(engine::PointerEventData& e) {
    if (host) host->PointerUp(e.position);
}

}  // namespace Velorin::Kivuto
