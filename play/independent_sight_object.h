// Scenery that animates while the stage plays; the play-scene controller starts and stops
// every one under the scenery parent.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class IndependentSightObject : public engine::Component {
public:
    virtual void Play() {}
    virtual void Stop() {}
};

}  // namespace Velorin::Kivuto
