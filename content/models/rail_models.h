// Track models: the rail frame "Rail" (AxisOfRotation/RailPath), the eleven rail shapes
// "S0".."S2" (ballast, sleepers and two rails along the shape's own path table, with
// Tips/Start and Tips/End), the pin "Pin" with its point marker and lever and a buffer stop
// ("BufferStop", shown at a track's end), and "Girder".
#pragma once
#include <memory>

#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

// Heights shared by the track and what stands beside it: the path runs at y = 0 on the rail
// tops; the ballast, platforms and scenery stand on kGroundY.
inline constexpr float kGroundY = -0.3f;
inline constexpr float kRailTopY = 0.0f;
inline constexpr float kGauge = 0.64f;  // distance between the two rails

std::shared_ptr<const engine::MeshData> railMesh(ModelLibrary& lib, RAIL_TYPE type);
void registerRailTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks);

}  // namespace Velorin::Kivuto
