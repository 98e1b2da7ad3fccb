#include "play/windmill1.h"

#include "engine/core/world.h"

namespace Velorin::Kivuto {

void Windmill1::update() {
    if (!isRotation) return;
    z += world()->time().deltaTime * speed;
    if (auto* w = WheelPoint.get()) w->setLocalEulerAngles({0.0f, 0.0f, z});
}

}  // namespace Velorin::Kivuto
