// The shine of the "new" badge: 0.2 s after the badge appears, a light sweeps across it
// ("Mask/Light" from x -70 to 70) while the mask and a white flash ("Mask", "White") blink
// up and fade, every 1.9 s, 100 times. Deactivated, it stops and starts afresh next time.
#pragma once
#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace Velorin::Kivuto {

class DoAnimationIconNew : public engine::Component {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr float kCycle = 1.9f;
    static constexpr int kCycles = 100;
    static constexpr float kLightFrom = -70.0f;
    static constexpr float kLightTo = 70.0f;

    engine::Sequence seq;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace Velorin::Kivuto
