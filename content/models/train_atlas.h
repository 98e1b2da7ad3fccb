// The train atlas: a side view of every car of the 58 trains in its three kinds
// ("Type12_01", "_02", "_03"), the open coupling end of every train that opens ("_1.00"),
// and the five coupler pictures, rendered from the same models the play scene runs so a
// car looks the same in the editor as on the track. Each picture is drawn to the editor's
// frame (TrainSpriteFrame): the car centred, the rails at one height, the front at the right.
//
//   TrainAtlasStats stats;
//   auto atlas = buildTrainAtlas(renderer, &stats);          // a second or so: not at start-up
//   std::shared_ptr<const engine::TextureAtlas> a = trainAtlas(renderer);   // made once, then kept
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

inline constexpr const char* kTrainAtlasName = "TrainAtlas";

struct TrainAtlasStats {
    int pictures = 0;
    int renders = 0;           // offscreen passes
    double seconds = 0.0;      // wall time of the whole build
    glm::ivec2 pageSize{0};
    std::size_t pageBytes = 0;
};

struct TrainAtlasOptions {
    int supersample = 2;  // rendered this many times larger and filtered down: smooth edges
    // The registry holding the car and coupler templates; none: the play scene's own models
    // are registered privately for the build.
    const engine::TemplateRegistry* templates = nullptr;
};

// Every picture name the atlas holds, in the order they are drawn.
std::vector<std::string> trainAtlasPictureNames();

// Needs a current GL context. None when rendering or packing failed.
std::shared_ptr<engine::TextureAtlas> buildTrainAtlas(engine::Renderer& renderer, TrainAtlasStats* stats = nullptr,
                                                      const TrainAtlasOptions& options = {});

// The renderer's train atlas, built and added to its textures (as kTrainAtlasName) the first
// time it is asked for.
std::shared_ptr<const engine::TextureAtlas> trainAtlas(engine::Renderer& renderer, TrainAtlasStats* stats = nullptr);

}  // namespace Velorin::Kivuto
