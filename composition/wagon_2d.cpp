/*
 * Builds one car's node, chooses its picture and passes its drags to the editor host. awake gives
 * the node a collider and a back area; SetUp then sizes the first and switches the second, and
 * fills in the id, type and canOpen flag that the picture depends on. Neighbouring cars are
 * reached through the couplers between them, so the couplers have to be linked before
 * SetWagonSprite or the neighbour lookups give a useful answer.
 */
#include "composition/wagon_2d.h"

#include "composition/connecter_2d.h"
#include "composition/piece_button.h"
#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "composition/train_layout.h"
#include "composition/wagon_2d_back.h"
#include "composition/wagon_minus_button.h"
#include "engine/core/node.h"
#include "engine/render/box_collider.h"
#include "engine/ui/pointer_event_data.h"
#include "play/catalogue/train_define.h"

namespace Velorin::Kivuto {

void Wagon2D::awake() {
    // A template may bring its own picture, collider and back area; whatever it lacks is made.
    addSpriteIfMissing(kSortingOrder);
    engine::Node* n = node();
    if (!n->getComponent<engine::BoxCollider>()) n->addComponent<engine::BoxCollider>();
    engine::Node* back = n->find(kBackName);
    if (!back) {
        back = n->addChild(kBackName);
        // Behind the car, and taller, so a small finger next to the train still drags it.
        back->setLocalPosition({0.0f, 0.2f, 0.05f});
        // Lifted by 0.2, this area covers y from -0.9 to 1.3 around the car, against -0.645 to
        // 0.385 for the car's own collider after SetUp.
        back->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(3.14f, 2.2f, 0.1f));
    }
    // Outside the block above, so a back area that came with a template gets its input handler
    // too.
    if (!back->getComponent<Wagon2DBack>()) back->addComponent<Wagon2DBack>();
}

void Wagon2D::SetUp(engine::Node* parent, const std::string& _trainId, WagonType _wagonType, float localPos,
                    bool isCreating) {
    placeOnTrain(parent, localPos, &EditorTemplates::wagon);
    engine::Node* n = node();
    trainId = _trainId;
    wagonType = _wagonType;
    const TrainParam* p = TrainDefine::Instance().getParam(trainId);
    // Without catalogue data the car counts as one that cannot open.
    canOpen = p && p->canOpen;
    if (isCreating) SetWagonMinusButton();
    if (auto* c = n->getComponent<engine::BoxCollider>()) {
        c->center = {0.0f, kColliderOffsetY, 0.0f};
        c->size = {kColliderWidth, kColliderHeight, 0.1f};
    }
    // The area takes input only while composing; a car set up just for show has it switched off.
    if (engine::Node* back = n->find(kBackName))
        if (auto* c = back->getComponent<engine::BoxCollider>()) c->setEnabled(isCreating);
}

// Goes through the coupler at this end to the car on its far side; null if either link is missing.
Wagon2D* Wagon2D::leftWagon() const {
    Connecter2D* c = leftConnecter.get();
    return c ? c->leftWagon.get() : nullptr;
}

Wagon2D* Wagon2D::rightWagon() const {
    Connecter2D* c = rightConnecter.get();
    return c ? c->rightWagon.get() : nullptr;
}

void Wagon2D::SetWagonSprite() {
    // An end without a coupler stays empty, which showsOpen can tell apart from every coupler
    // type. The result is not refreshed by itself: call this again after a coupler changes.
    std::optional<ConnecterType> left, right;
    if (Connecter2D* c = leftConnecter.get()) left = c->connecterType;
    if (Connecter2D* c = rightConnecter.get()) right = c->connecterType;
    isOpen = TrainLayout::showsOpen(wagonType, canOpen, left, right);
    showPicture(TrainLayout::wagonSpriteName(trainId, wagonType, isOpen));
}

// Goes by the given flag instead of the couplers, and leaves the isOpen member untouched.
void Wagon2D::SetWagonSpriteFromUserTrainData(bool open) {
    // The record says how the car was shown; the middle cars have no open picture.
    showPicture(TrainLayout::wagonSpriteName(trainId, wagonType, open && wagonType != WagonType::MIDDLE));
}

void Wagon2D::Appear(AppearType appearType) {
    // DELAYANDBLINK gives wait 0.3 and glow 1, NEWONSTAGE 0 and 2; the other two types share 0 and
    // 1.
    const float wait = appearType == AppearType::DELAYANDBLINK ? 0.3f : 0.0f;
    const float glow = appearType == AppearType::NEWONSTAGE ? 2.0f : 1.0f;
    appear(wait, glow);
}

void Wagon2D::SetWagonMinusButton() {
    setUpPieceButton(*this, wagonMinusButton, &WagonMinusButton::wagon2D, &EditorTemplates::minusButton);
}

void Wagon2D::SetButtonPosition() { placePieceButton(wagonMinusButton); }

void Wagon2D::SetButtonState(bool isEnabled) { setPieceButtonState(wagonMinusButton, isEnabled); }

void Wagon2D::onMoveStart() {
    if (TrainEditorHost* h = host()) h->hideCreatingUI();
}

void Wagon2D::onDestroy() {
    TrainPiece2D::onDestroy();
    destroyPieceButton(wagonMinusButton);
}

void Wagon2D::onBeginDrag(engine::PointerEventData& e) {
    // Only this call names the train; the drag calls that follow carry just a position.
    if (TrainEditorHost* h = host()) h->BeginDrag(e.position, train());
}

void Wagon2D::onDrag(engine::PointerEventData& e) {
    if (TrainEditorHost* h = host()) h->Drag(e.position);
}

void Wagon2D::onEndDrag(engine::PointerEventData& e) {
    if (TrainEditorHost* h = host()) h->EndDrag(e.position);
}

}  // namespace Velorin::Kivuto
