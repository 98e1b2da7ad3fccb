// What a pin asks before its point flips: whether a train stands on it, and who flips it
// later when it does. The play scene's guard derives from it; a pin without one flips at
// once.
//
//   if (keeper && keeper->holdsPoint(pin)) keeper->deferSwitch(pin);
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class Pin;

class PointKeeper : public engine::Component {
public:
    // True while a train body is on one of the point's rails.
    virtual bool holdsPoint(const Pin& pin) const = 0;
    // Flip the point as soon as nothing holds it any more.
    virtual void deferSwitch(Pin& pin) = 0;
};

}  // namespace Velorin::Kivuto
