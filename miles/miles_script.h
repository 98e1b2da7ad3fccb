// Script actions of the miles screen for headless runs (--script):
//   {"t": 0.1, "action": "milesGauge", "miles": 70}   the stored gauge, before a play ends
//   {"t": 9.0, "action": "milesCollection"}          the creation scene's collection button
//
//   registerMilesScriptActions(registry);   // in the program, beside the scenes
#pragma once

namespace engine {
class AppRegistry;
}

namespace Velorin::Kivuto {

void registerMilesScriptActions(engine::AppRegistry& registry);

}  // namespace Velorin::Kivuto
