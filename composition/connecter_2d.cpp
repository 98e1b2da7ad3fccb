/*
 * Keeps one coupler's type, picture and plus button in step with the cars beside it. SetUp places
 * the coupler and, while composing, makes its button. SetConnecterType reads leftWagon and
 * rightWagon, so the owner must link the cars before calling it.
 */
#include "composition/connecter_2d.h"

#include "composition/connecter_plus_button.h"
#include "composition/piece_button.h"
#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "composition/train_layout.h"
#include "composition/wagon_2d.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {

void Connecter2D::awake() { addSpriteIfMissing(kSortingOrder); }

void Connecter2D::start() { SetSprite(); }

void Connecter2D::SetUp(engine::Node* parent, float localPos, bool isCreating) {
    placeOnTrain(parent, localPos, &EditorTemplates::connecter);
    if (isCreating) SetConnecterPlusButton();
}

bool Connecter2D::SetConnecterType() {
    std::optional<WagonType> left, right;
    if (Wagon2D* w = leftWagon.get()) left = w->wagonType;
    if (Wagon2D* w = rightWagon.get()) right = w->wagonType;
    const CouplerRule rule = TrainLayout::couplerType(left, right);
    connecterType = rule.type;
    SetSprite();
    return rule.mainCoupling;
}

void Connecter2D::SetSprite() { showPicture(TrainLayout::couplerSpriteName(connecterType)); }

void Connecter2D::Appear(AppearType appearType, bool connectLR, bool blink) {
    if (connectLR && blink) {
        Train2D* t = train();
        // The callback holds the train through a Ref and looks it up again when it runs, since the
        // train may be gone by then.
        appear(2.2f, 1.0f, 1.9f, [this, t = engine::Ref<Train2D>(t)] {
            if (Train2D* tr = t.get(); tr && tr->playEffect1) tr->playEffect1(*this);
        });
        return;
    }
    // With DELAY a coupler waits 2.2 when connectLR is set and 0.5 otherwise, so it shows later at
    // a main coupling.
    const float wait = appearType == AppearType::IMMEDIATELY ? 0.0f : connectLR ? 2.2f : 0.5f;
    appear(wait, 0.0f);
}

void Connecter2D::SetConnecterPlusButton() {
    setUpPieceButton(*this, connecterPlusButton, &ConnecterPlusButton::connecter2D, &EditorTemplates::plusButton);
}

void Connecter2D::SetButtonPosition() { placePieceButton(connecterPlusButton); }

void Connecter2D::SetButtonState(bool isEnabled) { setPieceButtonState(connecterPlusButton, isEnabled); }

void Connecter2D::onDestroy() {
    TrainPiece2D::onDestroy();
    // The button sits on the host's layer, not under this node, so it has to be destroyed
    // explicitly.
    destroyPieceButton(connecterPlusButton);
}

}  // namespace Velorin::Kivuto
