/*
 * Forwards drags and presses on the area behind a car to the editor host, which is looked up
 * afresh for each event by way of the train.
 */
#include "composition/wagon_2d_back.h"

#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "engine/core/node.h"
#include "engine/ui/pointer_event_data.h"

namespace Velorin::Kivuto {
namespace {
// Lets the handlers treat a missing train and a train without a host alike: the event is dropped.
TrainEditorHost* hostOf(const Train2D* t) { return t ? t->host : nullptr; }
}  // namespace

Train2D* Wagon2DBack::train() const {
    // Relies on the nesting made when the car is set up; under another parent the lookup finds no
    // train.
    engine::Node* car = node()->parent();
    engine::Node* t = car ? car->parent() : nullptr;
    return t ? t->getComponent<Train2D>() : nullptr;
}

void Wagon2DBack::onBeginDrag(engine::PointerEventData& e) {
    Train2D* t = train();
    if (TrainEditorHost* h = hostOf(t)) h->BeginDrag(e.position, t);
}

void Wagon2DBack::onDrag(engine::PointerEventData& e) {
    if (TrainEditorHost* h = hostOf(train())) h->Drag(e.position);
}

void Wagon2DBack::onEndDrag(engine::PointerEventData& e) {
    if (TrainEditorHost* h = hostOf(train())) h->EndDrag(e.position);
}

void Wagon2DBack::onPointerDown(engine::PointerEventData& e) {
    if (TrainEditorHost* h = hostOf(train())) h->PointerDown(e.position);
}

void Wagon2DBack::onPointerUp(engine::PointerEventData& e) {
    if (TrainEditorHost* h = hostOf(train())) h->PointerUp(e.position);
}

}  // namespace Velorin::Kivuto
