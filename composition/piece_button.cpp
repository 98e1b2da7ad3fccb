/*
 * Connects a button, added if the node has none, to the virtual Select, and fills rect for the
 * placement code. Pressing and touch blocking are switched together.
 */
#include "composition/piece_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

void PieceButton::awake() {
    rect = engine::RectTransform::of(node());
    button = node()->getComponent<engine::Button>();
    if (!button) button = node()->addComponent<engine::Button>();
    button->onClick.add([this] { Select(); });
}

void PieceButton::SetButtonState(bool isEnabled) {
    if (button) button->interactable = isEnabled;
    if (auto* image = node()->getComponent<engine::Image>()) image->raycastTarget = isEnabled;
}

}  // namespace Velorin::Kivuto
