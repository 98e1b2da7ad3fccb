// A child's hands on a running play scene, for long unattended runs (the soak tool, the
// stage validation test): now and then a point flips, the accelerator is held, or the brake
// followed by the accelerator. Seeded, so a run can be repeated exactly.
//
//   RandomHands hands(*GameController::Instance(), seed);
//   hands.step(world.time().time, dt);   // before each frame
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace Velorin::Kivuto {

class GameController;
class Pin;

class RandomHands {
public:
    // Takes hold of every point of the stage as it stands now.
    RandomHands(GameController& game, std::uint32_t seed);
    void step(double now, float dt);

private:
    GameController* game_;
    std::mt19937 rng_;
    std::vector<Pin*> points_;
    double accelUntil_ = -1, brakeUntil_ = -1, accelAt_ = -1, accelFor_ = 0;
};

}  // namespace Velorin::Kivuto
