// The Ferris wheel: the wheel turns slowly and the gondolas stay level.
#pragma once
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "play/independent_sight_object.h"

namespace Velorin::Kivuto {

class Ferriswheel1 : public IndependentSightObject {
public:
    engine::Ref<engine::Node> WheelPoint;
    std::vector<engine::Ref<engine::Node>> ChairArr;
    bool isRotation = false;
    float z = 0.0f;       // degrees
    float speed = 3.0f;   // degrees per second

    void Play() override { RotationStart(); }
    void Stop() override { RotationStop(); }
    void RotationStart() { isRotation = true; }
    void RotationStop() { isRotation = false; }
    // Tapped: the wheel spin fast for a moment, then settle back to their pace.
    void Answer() override { boost = kBoostSeconds; }
    static constexpr float kBoostSeconds = 2.5f;
    static constexpr float kBoostFactor = 12.0f;
    float boost = 0.0f;  // seconds of the tap's spin left
    void update() override;
};

}  // namespace Velorin::Kivuto
