// A fixed pool of tap bursts used in turn: each touch takes the next one, moves it to the
// touch and replays it (a burst still running restarts at its new place).
//
//   effects->tapEffects = {a, b, c, d};
//   effects->Tap(canvasPoint);   // in the pool parent's local layout coordinates
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace Velorin::Kivuto {

class TapEffect;

class TapEffects : public engine::Component {
public:
    std::vector<TapEffect*> tapEffects;
    std::int32_t count = 0;

    void Tap(glm::vec2 canvasPos);
    // Bursts wait switched off until their turn.
    void start() override;
};

}  // namespace Velorin::Kivuto
