// Headless pictures of a train being composed in the editor: a Type201 lead car, two
// middle cars coupled behind, then a rear car coupled to the lead car's nose (a main
// coupling), shot mid-bounce, as the coupler flashes, and at rest with the buttons back,
// and the finished record shown as a stored train beneath.
//
//   editorShots(renderer, window, atlas, "/tmp/gallery");   // editor_*.png
#pragma once
#include <filesystem>
#include <memory>

#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

bool editorShots(engine::Renderer& renderer, engine::Window& window, std::shared_ptr<const engine::TextureAtlas> atlas,
                 const std::filesystem::path& out);

}  // namespace Velorin::Kivuto
