// What a pin asks of the lever on its "Point/PointCollider" child. The animated lever of the
// play scene derives from it; the track only needs to tell it which way the point is set,
// and that a flip was refused because a train stands on the point.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class PointLever : public engine::Component {
public:
    virtual void TurnLeft() = 0;
    virtual void TurnRight() = 0;
    virtual void Refuse() {}
};

}  // namespace Velorin::Kivuto
