/*
 * Keeps the button over its coupler and passes a press on to that coupler's host; once the coupler
 * is gone, both do nothing.
 */
#include "composition/connecter_plus_button.h"

#include "composition/connecter_2d.h"
#include "composition/editor_button_placement.h"
#include "composition/train_editor_host.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

void ConnecterPlusButton::SetCanvasPosition() {
    if (Connecter2D* c = connecter2D.get()) placeOverWorldPoint(c->host(), rect, c->node()->position());
}

// Judged by the position SetCanvasPosition last gave the button; without a rect the answer is
// left.
bool ConnecterPlusButton::isOnRightHalf() const { return rect && rect->localPosition().x >= 0.0f; }

void ConnecterPlusButton::Select() {
    Connecter2D* c = connecter2D.get();
    if (TrainEditorHost* h = c ? c->host() : nullptr) h->AddWagon(c, isOnRightHalf());
}

}  // namespace Velorin::Kivuto
