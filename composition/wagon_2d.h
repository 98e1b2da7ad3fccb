// One car of the two-dimensional editor: its catalogue id and type, the couplers at its two
// ends, its picture, its minus button while a train is composed, and the drag input that
// moves the whole train. Parented to its Train2D.
//
//   auto* w = node->addComponent<Wagon2D>();
//   w->SetUp(trainNode, "Type12", WagonType::LEAD, 0.0f, true);
//   w->SetWagonSprite();   // "Type12_01", or "..._1.00" with its nose coupled
#pragma once
#include <string>

#include "composition/train_piece_2d.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace Velorin::Kivuto {

class Connecter2D;
class WagonMinusButton;

class Wagon2D : public TrainPiece2D,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    using WagonType = Kivuto::WagonType;
    using MoveType = Kivuto::MoveType;
    enum class AppearType { DELAYANDBLINK = 0, IMMEDIATELY = 1, NEWONSTAGE = 2, GO = 3 };

    // The drag area of the car and the one behind it while composing.
    static constexpr float kColliderWidth = 3.41f;
    static constexpr float kColliderHeight = 1.03f;
    static constexpr float kColliderOffsetY = -0.13f;
    static constexpr const char* kBackName = "Wagon2DBack";
    static constexpr int kSortingOrder = 1;  // cars over couplers

    std::string trainId;
    WagonType wagonType = WagonType::MIDDLE;
    engine::Ref<Connecter2D> leftConnecter;
    engine::Ref<Connecter2D> rightConnecter;
    engine::Ref<WagonMinusButton> wagonMinusButton;
    bool canOpen = false;
    bool isOpen = false;

    void SetUp(engine::Node* parent, const std::string& _trainId, WagonType _wagonType, float localPos, bool isCreating);
    void Appear(AppearType appearType);
    void SetWagonSprite();
    void SetWagonSpriteFromUserTrainData(bool isOpen);
    void SetWagonMinusButton();
    void SetButtonPosition() override;
    void SetButtonState(bool isEnabled);

    // The cars beyond the couplers, or none at an end.
    Wagon2D* leftWagon() const;
    Wagon2D* rightWagon() const;

    void awake() override;
    void onDestroy() override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

protected:
    void onMoveStart() override;
};

}  // namespace Velorin::Kivuto
