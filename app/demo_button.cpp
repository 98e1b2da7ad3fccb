/*
 * An empty function: calling it changes neither world nor scene.
 */
#include "app/demo_button.h"

namespace app {

void addDemoButton(engine::World&, engine::Node&) {}

}  // namespace app
