// The windmill: its sails turn while the stage plays.
#pragma once
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "play/independent_sight_object.h"

namespace Velorin::Kivuto {

class Windmill1 : public IndependentSightObject {
public:
    engine::Ref<engine::Node> WheelPoint;
    bool isRotation = false;
    float z = 0.0f;        // degrees
    float speed = 50.0f;   // degrees per second

    void Play() override { RotationStart(); }
    void Stop() override { RotationStop(); }
    void RotationStart() { isRotation = true; }
    void RotationStop() { isRotation = false; }
    // Tapped: the sails spin fast for a moment, then settle back to their pace.
    void Answer() override { boost = kBoostSeconds; }
    static constexpr float kBoostSeconds = 2.5f;
    static constexpr float kBoostFactor = 6.0f;
    float boost = 0.0f;  // seconds of the tap's spin left
    void update() override;
};

}  // namespace Velorin::Kivuto
