// A rarity star landing: after `delay`, "Star" drops in from three times its size and
// bounces, while its echo "StarAlter" flashes at the landing and spreads out fading. Plays
// once each time the object becomes active.
#pragma once
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace Velorin::Kivuto {

class DoAnimationRarityStar : public engine::Component {
public:
    static constexpr float kLand = 0.208f;
    static constexpr float kEchoAlpha = 0.55f;
    static constexpr float kEchoScale = 2.77f;

    float delay = 0.0f;
    engine::Ref<engine::Node> starRT, starAlterRT;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence seq_;
};

}  // namespace Velorin::Kivuto
