#include "composition/connecter_2d.h"

#include "composition/connecter_plus_button.h"
#include "composition/piece_button.h"
#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "composition/train_layout.h"
#include "composition/train_sprite_frame.h"
#include "composition/wagon_2d.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace Velorin::Kivuto {

void Connecter2D::awake() {
    engine::Node* n = node();
    if (!n->getComponent<engine::Sprite>()) {
        auto* s = n->addComponent<engine::Sprite>();
        s->pixelsPerUnit = TrainSpriteFrame::kPixelsPerUnit;
        s->pivot = TrainSpriteFrame::pivot();
        s->sortingOrder = kSortingOrder;
    }
}

void Connecter2D::start() { SetSprite(); }

void Connecter2D::SetUp(engine::Node* parent, float localPos, bool isCreating) {
    engine::Node* n = node();
    if (parent && n->parent() != parent) n->setParent(parent, false);
    if (TrainEditorHost* h = host()) n->setName(h->editorTemplates().connecter);
    n->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    n->setLocalScale(glm::vec3(1.0f));
    localPosX = localPos;
    setShownPosX(localPos);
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

void Connecter2D::SetSprite() {
    engine::Sprite* s = sprite();
    if (!s) return;
    if (TrainEditorHost* h = host()) s->atlas = h->trainAtlas();
    s->spriteName = TrainLayout::couplerSpriteName(connecterType);
}

void Connecter2D::Appear(AppearType appearType, bool connectLR, bool blink) {
    if (connectLR && blink) {
        Train2D* t = train();
        appear(2.2f, 1.0f, 1.9f, [this, t = engine::Ref<Train2D>(t)] {
            if (Train2D* tr = t.get(); tr && tr->playEffect1) tr->playEffect1(*this);
        });
        return;
    }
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
    destroyPieceButton(connecterPlusButton);
}

}  // namespace Velorin::Kivuto
