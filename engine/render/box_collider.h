// Axis-aligned box in its node's local frame, for picking rays.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(glm::vec3 c, glm::vec3 s) : center(c), size(s) {}
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

}  // namespace engine
