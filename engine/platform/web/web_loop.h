// The browser's driver of a frame function: called once per animation frame (the display's
// rate) until it answers false. The browser stops calling while the page is hidden.
//
//   engine::runWebLoop([app](double now) { return app->frame(now); });   // returns at once
#pragma once
#include <functional>

namespace engine {

void runWebLoop(std::function<bool(double nowSeconds)> frame);

}  // namespace engine
