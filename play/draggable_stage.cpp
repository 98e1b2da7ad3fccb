/*
 * Passes pointer events on to one drag target, which is either set from outside or found in the
 * world when an event first needs it. Without a target the events are dropped.
 */
#include "play/draggable_stage.h"

#include "engine/core/world.h"
#include "engine/ui/pointer_event_data.h"

namespace Velorin::Kivuto {

StageDragTarget* DraggableStage::resolve() {
    // The target found is kept without further checks, so it must outlive its use here. A failed
    // search stores nothing, and the next event looks again.
    if (target) return target;
    // Looked up on events only, which are rare next to frames.
    for (engine::Component* c : world()->findAll<engine::Component>())
        if (auto* t = dynamic_cast<StageDragTarget*>(c); t && c->isActiveAndEnabled()) return target = t;
    return nullptr;
}

void DraggableStage::onBeginDrag(engine::PointerEventData& e) {
    if (StageDragTarget* t = resolve()) t->BeginDrag(nullptr, e.position);
}
void DraggableStage::onDrag(engine::PointerEventData& e) {
    if (StageDragTarget* t = resolve()) t->Drag(e.position);
}
void DraggableStage::onEndDrag(engine::PointerEventData& e) {
    if (StageDragTarget* t = resolve()) t->EndDrag(e.position);
}
void DraggableStage::onPointerDown(engine::PointerEventData& e) {
    if (StageDragTarget* t = resolve()) t->PointerDown(e.position);
}
void DraggableStage::onPointerUp(engine::PointerEventData& e) {
    if (StageDragTarget* t = resolve()) t->PointerUp(e.position);
}

}  // namespace Velorin::Kivuto
