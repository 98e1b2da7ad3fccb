// The scene's directional light (shining along its node's forward, +z) and the ambient term.
// The renderer uses the first active Light it finds; without one, a soft default.
//
//   auto* sun = node->addComponent<engine::Light>();
//   node->setEulerAngles({50, -30, 0});   // pointing down and across the scene
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.98f, 0.92f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};
    bool shadows = true;  // used when the renderer's shadows are on
    float shadowStrength = 0.45f;
};

}  // namespace engine
