/*
 * Turns scripted actions into calls on the game controller: a point flips at once, while a hold
 * stores an end time that update compares with the clock each frame.
 */
#include "play/game_script_input.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "play/game_controller.h"

namespace Velorin::Kivuto {

GameScriptInput* GameScriptInput::find(engine::World& world) { return world.findFirst<GameScriptInput>(); }

bool GameScriptInput::flipPoint(engine::World& world, int pin_id) {
    GameController* g = GameController::Instance();
    Pin* pin = g ? g->pinById(pin_id) : nullptr;
    if (!pin || !pin->isPoint()) {
        engine::Log::warning("flipPoint: no point with pin id ", pin_id);
        return false;
    }
    pin->changeSwitchState();
    return true;
}

// A new hold replaces the old end time rather than adding to it.
void GameScriptInput::holdAccel(float seconds) { accelUntil = world()->time().time + seconds; }
void GameScriptInput::holdBrake(float seconds) { brakeUntil = world()->time().time + seconds; }

void GameScriptInput::update() {
    const double now = world()->time().time;
    GameController* g = GameController::Instance();
    if (!g) return;
    // The accelerator wins while both holds run.
    if (now < accelUntil) g->trainAccel();
    else if (now < brakeUntil) g->trainBrake();
}

}  // namespace Velorin::Kivuto
