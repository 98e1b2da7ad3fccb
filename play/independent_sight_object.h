// Scenery that animates while the stage plays; the play-scene controller starts and stops
// every one under the scenery parent. A tap on it asks for its answer.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class IndependentSightObject : public engine::Component {
public:
    virtual void Play() {}
    virtual void Stop() {}
    // A child tapped it: a moment of livelier motion.
    virtual void Answer() {}
};

}  // namespace Velorin::Kivuto
