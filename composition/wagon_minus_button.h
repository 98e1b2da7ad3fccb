// The minus button over a car while a train is composed: it stays over its car on the
// canvas and asks the host to take the car out.
#pragma once
#include "composition/piece_button.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class Wagon2D;

class WagonMinusButton : public PieceButton {
public:
    engine::Ref<Wagon2D> wagon2D;

    void SetCanvasPosition() override;
    void Select() override;
};

}  // namespace Velorin::Kivuto
