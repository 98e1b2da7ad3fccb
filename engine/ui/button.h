// A control that calls its listeners when clicked: down and up on it with no drag taken
// elsewhere, while interactable.
//
//   auto* b = node->addComponent<Button>();
//   b->onClick.add([this] { actionMenu(); });
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Clicks from code (scripts, keyboard shortcuts); ignored when not interactable.
    void press();
    void onPointerClick(PointerEventData& e) override;
};

}  // namespace engine
