// Pre-sampled centre lines of the eleven rail shapes, in the rail's own frame (origin at the
// start, x along the heading, y up, z to the left). Built once on first use, then read-only.
//
//   const auto& pts = RailPathDefine::PathVecs(RAIL_TYPE::C0_L);  // 151 points
//   float d = RailPathDefine::interval(RAIL_TYPE::C0_L);          // spacing along the curve
#pragma once
#include <glm/glm.hpp>
#include <span>

#include "track/rail_enums.h"

namespace Velorin::Kivuto {

class RailPathDefine {
public:
    RailPathDefine() = delete;

    // Samples evenly spaced by path length; the first is the start, the last the end.
    static std::span<const glm::vec3> PathVecs(RAIL_TYPE type);
    static float length(RAIL_TYPE type);
    static float interval(RAIL_TYPE type);
    static int sampleCount(RAIL_TYPE type);
};

}  // namespace Velorin::Kivuto
