// The plus or minus button a car or coupler of the editor keeps over itself while a train
// is composed: made on the host's button layer (from its template, or a bare node the
// button fills itself), kept over the piece, enabled with it and destroyed with it. A
// press selects it; what that asks of the host is the kind of button's own.
//
//   setUpPieceButton(*this, connecterPlusButton, &ConnecterPlusButton::connecter2D,
//                    &EditorTemplates::plusButton);
//   setPieceButtonState(connecterPlusButton, false);
#pragma once
#include <string>

#include "composition/train_editor_host.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class PieceButton : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;

    // Over its piece on the canvas.
    virtual void SetCanvasPosition() = 0;
    // A disabled button neither presses nor takes the touch.
    void SetButtonState(bool isEnabled);
    virtual void Select() = 0;

    void awake() override;
};

// Leaves slot as it was when the piece has no host, world or button layer yet.
template <class Button, class Piece>
void setUpPieceButton(Piece& piece, engine::Ref<Button>& slot, engine::Ref<Piece> Button::*owner,
                      std::string EditorTemplates::*templateName) {
    TrainEditorHost* h = piece.host();
    engine::World* w = piece.node()->world();
    engine::Node* layer = h ? h->UI_RelatedSpriteForCreate() : nullptr;
    if (!h || !w || !layer) return;
    const std::string& name = h->editorTemplates().*templateName;
    engine::Node* b = w->templates().instantiate(name, layer);
    if (!b) b = layer->addChild(name);
    auto* button = b->getComponent<Button>();
    if (!button) button = b->addComponent<Button>();
    button->*owner = &piece;
    slot = button;
    button->SetCanvasPosition();
}

template <class Button>
void placePieceButton(const engine::Ref<Button>& slot) {
    if (Button* b = slot.get()) b->SetCanvasPosition();
}

template <class Button>
void setPieceButtonState(const engine::Ref<Button>& slot, bool isEnabled) {
    if (Button* b = slot.get()) b->SetButtonState(isEnabled);
}

template <class Button>
void destroyPieceButton(const engine::Ref<Button>& slot) {
    if (Button* b = slot.get()) b->node()->destroy();
}

}  // namespace Velorin::Kivuto
