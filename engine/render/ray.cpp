/*
 * Finds where a ray enters a box by narrowing one distance interval axis by axis.
 */
#include "engine/render/ray.h"

#include <algorithm>
#include <limits>

namespace engine {

std::optional<float> intersectBox(const Ray& ray, const glm::vec3& boxMin, const glm::vec3& boxMax) {
    // Starting at 0 rules out boxes behind the origin.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float d = ray.direction[i];
        const float o = ray.origin[i];
        if (std::abs(d) < 1e-12f) {
            // Parallel to this slab: inside it or never.
            if (o < boxMin[i] || o > boxMax[i]) return std::nullopt;
            continue;
        }
        float t1 = (boxMin[i] - o) / d;
        float t2 = (boxMax[i] - o) / d;
        // Against the axis the far face comes first: from 5 along -1, slab 1..2 gives 4 and 3.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}

}  // namespace engine
