// The plus button over a coupler while a train is composed: it stays over its coupler on
// the canvas and asks the host to couple a car there, saying which half of the screen it
// is on (the train then grows toward the middle).
#pragma once
#include "composition/piece_button.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class Connecter2D;

class ConnecterPlusButton : public PieceButton {
public:
    engine::Ref<Connecter2D> connecter2D;

    void SetCanvasPosition() override;
    // A button exactly at the middle counts as the right half.
    bool isOnRightHalf() const;
    void Select() override;
};

}  // namespace Velorin::Kivuto
