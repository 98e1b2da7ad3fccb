/*
 * Pointer clicks and scripted presses share one interactable check before listeners run.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace engine
