// The picture of each stage on the stage dialog: a little landscape in a frame that shows
// what the stage is about (houses, a windmill farm, city towers, water with a boat, a
// Ferris wheel, a castle, a factory with a crane, mountains), a rail with a small train
// across the front. Told apart by their pictures and colours, not by writing.
#pragma once
#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto {

inline constexpr int kStageCardWidth = 320;
inline constexpr int kStageCardHeight = 220;

// stageNumber 1..8; anything else gives an empty landscape.
engine::RgbaImage drawStageCard(int stageNumber);

}  // namespace Velorin::Kivuto
