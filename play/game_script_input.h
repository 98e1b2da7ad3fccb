// Scripted input for headless runs: flip a point by its pin id, hold the accelerator or
// the brake for a while.
//
//   {"t": 5.0, "action": "flipPoint", "pin": 12}
//   {"t": 8.0, "action": "accel", "seconds": 2.0}
//   {"t": 20.0, "action": "brake", "seconds": 3.0}
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class GameScriptInput : public engine::Component {
public:
    double accelUntil = -1.0;
    double brakeUntil = -1.0;

    static GameScriptInput* find(engine::World& world);
    static bool flipPoint(engine::World& world, int pin_id);
    void holdAccel(float seconds);
    void holdBrake(float seconds);
    void update() override;
};

}  // namespace Velorin::Kivuto
