// The adjusters' test for an offset that is set: shorter than this counts as none.
#pragma once
#include <glm/glm.hpp>

namespace Velorin::Kivuto {

inline constexpr float kZeroVectorLength = 0.00001f;
inline bool isZeroVector(glm::vec2 v) { return glm::dot(v, v) < kZeroVectorLength * kZeroVectorLength; }

}  // namespace Velorin::Kivuto
