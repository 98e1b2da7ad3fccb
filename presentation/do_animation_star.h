// A star rising from its place: "StarFig" floats up 160 while it brightens, then up to 220
// while it shrinks and fades. Plays once each time the object becomes active.
#pragma once
#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace Velorin::Kivuto {

class DoAnimationStar : public engine::Component {
public:
    static constexpr float kRise = 0.54f;
    static constexpr float kFade = 0.375f;

    void onEnable() override;
    void onDisable() override;

private:
    engine::Sequence seq_;
};

}  // namespace Velorin::Kivuto
