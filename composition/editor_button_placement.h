// Puts a canvas control over a world point through the host's conversion: local position
// at the canvas point (z 0), scale back to 1.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace Velorin::Kivuto {

class TrainEditorHost;

void placeOverWorldPoint(TrainEditorHost* host, engine::RectTransform* rect, const glm::vec3& worldPosition);

}  // namespace Velorin::Kivuto
