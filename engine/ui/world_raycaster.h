// Picks a world object under a screen point for the EventSystem, when no canvas element
// takes the touch. engine/render implements it with picking rays from a camera.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Node;

class WorldRaycaster {
public:
    virtual ~WorldRaycaster() = default;
    // The nearest node hit at a screen point (pixels, origin bottom-left); none for a miss.
    virtual Node* raycast(glm::vec2 screenPosition) = 0;
};

}  // namespace engine
