// Shared pieces of the scenery models: the body builders by id and small helpers. Bodies
// stand on kGroundY, centred on their frame's origin.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/models/mesh_builder.h"
#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

using SightBuild = std::function<void(MeshBuilder&)>;
struct SightRecipe {
    std::string id;
    SightBuild build;
};

// Windows on the four sides of a box (centre, size): cols per side, rows up.
void windowGrid(MeshBuilder& b, const glm::vec3& centre, const glm::vec3& size, int cols, int rows,
                const glm::vec4& color, const glm::vec4& wall);
// A round tree crown on a trunk.
void roundTree(MeshBuilder& b, const glm::vec3& at, float height, float crown, const glm::vec4& leaves);

std::vector<SightRecipe> natureSights();    // blocks, water, trees, cherry trees, farms
std::vector<SightRecipe> buildingSights();  // houses, shops, apartments, buildings, sites, ...
std::vector<SightRecipe> landmarkSights();  // towers, gates, castle, stadium, statue, ...
// The windmills and the Ferris wheel, whose moving parts are nodes of their own.
void registerAnimatedSights(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks);

}  // namespace Velorin::Kivuto
