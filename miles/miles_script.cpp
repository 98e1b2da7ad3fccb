/*
 * Registers two script actions with the app: one writes the stored gauge, the other opens the
 * collection through the controller.
 */
#include "miles/miles_script.h"

#include <algorithm>

#include "engine/app/app_registry.h"
#include "miles/mile_controller.h"
#include "miles/mile_rules.h"
#include "shell/define.h"

namespace Velorin::Kivuto {

void registerMilesScriptActions(engine::AppRegistry& registry) {
    registry.registerScriptAction("milesGauge", [](engine::World&, const nlohmann::json& step) {
        if (!step.contains("miles") || !step["miles"].is_number_integer()) return;
        // The top is 99, so a script cannot store a full gauge: 150 becomes 99 and -5 becomes 0.
        Define::setCurrentMile(std::clamp(step["miles"].get<int>(), 0, MileRules::kGauge - 1));
    });
    // What the creation scene's own collection button does, whatever that button's path.
    registry.registerScriptAction("milesCollection", [](engine::World&, const nlohmann::json&) {
        // Does nothing while no controller exists.
        if (auto* mile = MileController::Instance()) mile->actionTrainCollectionOpen2();
    });
}

}  // namespace Velorin::Kivuto
