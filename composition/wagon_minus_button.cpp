/*
 * Keeps the minus button over its car and turns a press into a removal request; without a car or a
 * host, a press does nothing.
 */
#include "composition/wagon_minus_button.h"

#include "composition/editor_button_placement.h"
#include "composition/train_editor_host.h"
#include "composition/wagon_2d.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {

void WagonMinusButton::SetCanvasPosition() {
    if (Wagon2D* w = wagon2D.get()) placeOverWorldPoint(w->host(), rect, w->node()->position());
}

void WagonMinusButton::Select() {
    Wagon2D* w = wagon2D.get();
    if (TrainEditorHost* h = w ? w->host() : nullptr) h->RemoveWagon(w);
}

}  // namespace Velorin::Kivuto
