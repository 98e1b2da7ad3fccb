#include "composition/wagon_minus_button.h"

#include "composition/editor_button_placement.h"
#include "composition/train_editor_host.h"
#include "composition/wagon_2d.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

void WagonMinusButton::awake() {
    rect = engine::RectTransform::of(node());
    button = node()->getComponent<engine::Button>();
    if (!button) button = node()->addComponent<engine::Button>();
    button->onClick.add([this] { Select(); });
}

void WagonMinusButton::SetCanvasPosition() {
    if (Wagon2D* w = wagon2D.get()) placeOverWorldPoint(w->host(), rect, w->node()->position());
}

void WagonMinusButton::SetButtonState(bool isEnabled) {
    if (button) button->interactable = isEnabled;
    if (auto* image = node()->getComponent<engine::Image>()) image->raycastTarget = isEnabled;
}

void WagonMinusButton::Select() {
    Wagon2D* w = wagon2D.get();
    if (TrainEditorHost* h = w ? w->host() : nullptr) h->RemoveWagon(w);
}

}  // namespace Velorin::Kivuto
