// An offscreen window with a ready renderer at a benchmark's screen size.
//
//   engine::Window window; engine::Renderer renderer; std::string error;
//   if (!bench::openHeadlessRenderer(window, renderer, error)) { state.SkipWithError(error.c_str()); return; }
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"

namespace bench {

bool openHeadlessRenderer(engine::Window& window, engine::Renderer& renderer, std::string& error,
                          glm::ivec2 size = {1280, 720});

}  // namespace bench
