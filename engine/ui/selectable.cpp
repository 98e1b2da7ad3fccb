/*
 * Derives a control's visual state from two pointer flags and its interactability. The pointer
 * handlers only set or clear the flags; state() combines them on demand, and tint() maps the
 * result to a colour.
 */
#include "engine/ui/selectable.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return node()->getComponent<RectTransform>(); }

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(node());
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    // down_ survives the pointer leaving, so sliding back onto the control shows it pressed again.
    if (down_ && inside_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Selectable::tint() const {
    switch (state()) {
    case State::Normal: return colors.normal;
    case State::Highlighted: return colors.highlighted;
    case State::Pressed: return colors.pressed;
    case State::Disabled: return colors.disabled;
    }
    return colors.normal;
}

void Selectable::onPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::onPointerExit(PointerEventData&) { inside_ = false; }
void Selectable::onPointerDown(PointerEventData&) {
    if (isInteractable()) down_ = true;
}
// Clears without an interactable check, so a control switched off mid-press does not stay down.
void Selectable::onPointerUp(PointerEventData&) { down_ = false; }

void Selectable::onDisable() { down_ = inside_ = false; }

}  // namespace engine
