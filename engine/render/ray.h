// A ray in world space and the slab test used by picking.
#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 at(float t) const { return origin + direction * t; }
};

// Distance along the ray to an axis-aligned box (0 when the origin is inside); none on a miss.
std::optional<float> intersectBox(const Ray& ray, const glm::vec3& boxMin, const glm::vec3& boxMax);

}  // namespace engine
