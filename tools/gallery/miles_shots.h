// Headless pictures of the miles screen on its preview host, in the order a child sees it:
// the gauge filling and the reward offer after a half-gauge play, then a full gauge, the
// roulette spinning and stopped, the won train on its stage, and the collection book's
// first two pages; with the miles atlas's page.
//
//   milesShots(renderer, window, trainAtlas, trainTemplates, "/tmp/gallery");   // miles_*.png
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/templates.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

// addTrainModels fills a world's templates with the cars' models ("Type12_01").
bool milesShots(engine::Renderer& renderer, engine::Window& window, std::shared_ptr<const engine::TextureAtlas> atlas,
                const std::function<void(engine::TemplateRegistry&)>& addTrainModels,
                const std::filesystem::path& out);

}  // namespace Velorin::Kivuto
