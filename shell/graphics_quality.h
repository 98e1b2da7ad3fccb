// The graphics setting applied to the run: high quality draws shadows and smooths edges
// (FXAA) at 60 frames a second; low quality does neither, at 30 and without waiting for the
// screen's refresh. The renderer exists only in a running program; without one only the
// frame rate changes.
//
//   applyGraphicsQuality(*world(), Define::isHQOn());
#pragma once

namespace engine {
class World;
}

namespace Velorin::Kivuto {

inline constexpr int kHighQualityFrameRate = 60;
inline constexpr int kLowQualityFrameRate = 30;

void applyGraphicsQuality(engine::World& world, bool highQuality);

}  // namespace Velorin::Kivuto
