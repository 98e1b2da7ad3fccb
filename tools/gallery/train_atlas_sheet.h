// A sheet of the train atlas for looking at it: one row per train (lead, middle, rear car,
// then the open lead and rear ends where the train opens), the couplers in a last row,
// each picture on a light cell with the rail line drawn across, so a car that stands off
// the rails, faces the wrong way or is cut off shows at a glance.
//
//   writeTrainAtlasSheet(*atlas, "/tmp/gallery/train_atlas");   // .png, .txt (cell names), _page.png
#pragma once
#include <string>

#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

bool writeTrainAtlasSheet(const engine::TextureAtlas& atlas, const std::string& pathStem);

}  // namespace Velorin::Kivuto
