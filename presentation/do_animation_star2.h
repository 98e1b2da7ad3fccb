// A shooting star: each cycle, after `delay`, "StarAxis/Star" flies 325 along its axis
// while it spins one and a half turns and fades, then rests 0.625 s; 50 cycles.
// Deactivated, it stops and starts afresh next time.
#pragma once
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace Velorin::Kivuto {

class DoAnimationStar2 : public engine::Component {
public:
    static constexpr float kFlight = 1.25f;
    static constexpr float kRest = 0.625f;
    static constexpr float kDistance = 325.0f;
    static constexpr float kTurn = 540.0f;
    static constexpr int kCycles = 50;

    engine::Sequence seq;
    float delay = 0.0f;
    engine::Ref<engine::Node> starFigRT;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace Velorin::Kivuto
