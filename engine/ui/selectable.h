// Base of the controls (Button, Slider, Scrollbar): the interactable switch and the visual
// state the renderer tints by. A control is interactable when its own switch and every
// canvas group above allow it.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;
class RectTransform;

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;

    bool isInteractable() const;
    State state() const;
    // Colour multiplier for the control's graphic in its current state.
    glm::vec4 tint() const;
    // A pointer is down on the control (and has not left it).
    bool isPressed() const { return down_ && inside_; }
    RectTransform* rectTransform() const;

    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDisable() override;

private:
    bool down_ = false;
    bool inside_ = false;
};

}  // namespace engine
