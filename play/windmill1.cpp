#include "play/windmill1.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Velorin::Kivuto {

void Windmill1::update() {
    const float dt = world()->time().deltaTime;
    if (!isRotation && boost <= 0.0f) return;
    // The tap's spin fades out over its time.
    const float extra = boost > 0.0f ? (kBoostFactor - 1.0f) * boost / kBoostSeconds : 0.0f;
    boost = std::max(0.0f, boost - dt);
    z += dt * speed * (1.0f + extra);
    if (auto* w = WheelPoint.get()) w->setLocalEulerAngles({0.0f, 0.0f, z});
}

}  // namespace Velorin::Kivuto
