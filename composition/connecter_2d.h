// One coupler of the two-dimensional editor: the cars on its two sides, its type by the
// coupling rule, its picture, and its plus button while a train is composed. Parented to
// its Train2D.
//
//   auto* c = node->addComponent<Connecter2D>();
//   c->SetUp(trainNode, 1.57f, true);
//   bool mainCoupling = c->SetConnecterType();   // and its picture
#pragma once
#include "composition/train_piece_2d.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class ConnecterPlusButton;
class Wagon2D;

class Connecter2D : public TrainPiece2D {
public:
    using ConnecterType = Kivuto::ConnecterType;
    using MoveType = Kivuto::MoveType;
    enum class AppearType { DELAY = 0, IMMEDIATELY = 1 };

    static constexpr int kSortingOrder = 0;  // behind the cars' ends

    engine::Ref<Wagon2D> leftWagon;
    engine::Ref<Wagon2D> rightWagon;
    engine::Ref<ConnecterPlusButton> connecterPlusButton;
    ConnecterType connecterType = ConnecterType::NONE;

    void SetUp(engine::Node* parent, float localPos, bool isCreating);
    // With connectLR and blink the coupler flashes at the main coupling and the train's
    // sparkle plays on it; otherwise it only shows, later at a main coupling.
    void Appear(AppearType appearType, bool connectLR, bool blink);
    void SetConnecterPlusButton();
    void SetButtonPosition() override;
    void SetButtonState(bool isEnabled);
    // The type by the coupling rule, and the picture; true at a main coupling.
    bool SetConnecterType();
    void SetSprite();

    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace Velorin::Kivuto
