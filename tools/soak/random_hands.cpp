/*
 * Works the controls at random: a step may flip a point, may begin a hold when none is running or
 * pending, and then passes the current hold to the game. Chances scale with dt, so the average
 * rates do not depend on the frame rate.
 */
#include "tools/soak/random_hands.h"

#include "play/game_controller.h"
#include "track/pin.h"

namespace Velorin::Kivuto {

RandomHands::RandomHands(GameController& game, std::uint32_t seed) : game_(&game), rng_(seed) {
    for (auto& [id, pin] : game.stagePins)
        if (pin && pin->isPoint()) points_.push_back(pin.get());
}

void RandomHands::step(double now, float dt) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // One flip in about 8 s on average; at 60 fps the chance is 1/480 a frame.
    if (!points_.empty() && u(rng_) < dt / 8.0)
        points_[std::uniform_int_distribution<std::size_t>(0, points_.size() - 1)(rng_)]->changeSwitchState();
    // accelAt_ is -1 when no acceleration is waiting. Testing it keeps the second between brake
    // and accelerator from counting as idle.
    const bool idle = now >= accelUntil_ && now >= brakeUntil_ && accelAt_ < 0;
    if (idle && u(rng_) < dt / 10.0) {
        if (u(rng_) < 0.5) {
            accelUntil_ = now + 0.5 + 2.5 * u(rng_);
        } else {
            brakeUntil_ = now + 0.5 + 1.5 * u(rng_);
            accelAt_ = brakeUntil_ + 1.0;
            accelFor_ = 1.0 + 2.0 * u(rng_);
        }
    }
    if (accelAt_ >= 0 && now >= accelAt_) {
        accelUntil_ = now + accelFor_;
        accelAt_ = -1;
    }
    if (now < accelUntil_)
        game_->trainAccel();
    else if (now < brakeUntil_)
        game_->trainBrake();
}

}  // namespace Velorin::Kivuto
