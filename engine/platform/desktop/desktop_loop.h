// The desktop driver of a frame function: calls it until it answers false, sleeping between
// frames to honour the target frame rate (vsync, when on, also paces the swap). A browser
// calls the same frame function from its animation callback instead.
//
//   runDesktopLoop([&](double now) { return runner.frame(now); },
//                  [&](double now) { return runner.secondsUntilNextFrame(now); });
#pragma once
#include <functional>

namespace engine {

void runDesktopLoop(const std::function<bool(double now)>& frame,
                    const std::function<double(double now)>& secondsUntilNextFrame);

}  // namespace engine
