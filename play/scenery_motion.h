// Turning a scenery part to an angle about one local axis, animated when a tween manager
// runs and the duration is positive, at once otherwise.
#pragma once
#include "engine/core/node.h"
#include "engine/tween/ease.h"

namespace Velorin::Kivuto {

void turnLocalAxis(engine::Node* node, int axis, float degrees, float duration, engine::Ease ease);
inline void turnLocalZ(engine::Node* node, float degrees, float duration, engine::Ease ease) {
    turnLocalAxis(node, 2, degrees, duration, ease);
}

}  // namespace Velorin::Kivuto
