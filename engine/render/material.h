// Surface description for a MeshRenderer or sprite. Zero values mean the default.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {

struct Material {
    glm::vec4 color{1.0f};      // multiplies vertex colour and texture
    std::string texture;        // atlas/texture name; empty means none
    bool lit = true;            // directional light + ambient
    bool vertexColor = true;
    bool transparent = false;   // alpha blended, drawn after opaque
    bool doubleSided = false;
    bool castShadows = true;
};

}  // namespace engine
