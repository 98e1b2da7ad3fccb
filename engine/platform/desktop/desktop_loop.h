// The desktop driver of the frame loop: calls frame() until the loop finishes, sleeping
// between frames to honour the target frame rate (vsync, when on, also paces the swap).
#pragma once
#include "engine/platform/desktop/frame_loop.h"

namespace engine {

void runDesktopLoop(FrameLoop& loop);

}  // namespace engine
