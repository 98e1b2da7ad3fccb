// What a pointer handler is told: where the pointer is, where it went down, and which
// nodes take part in its press and drag. Positions are screen pixels (origin bottom-left).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

class Node;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement this frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};

    Ref<Node> hit;              // what is under the pointer now
    bool hitIsUi = false;       // on a canvas (else a world object, or nothing)
    Ref<Node> pointerEnter;     // the element the pointer is over (canvas only)
    Ref<Node> pointerPress;     // the node that took the down (and is owed the up)
    Ref<Node> rawPointerPress;  // what was hit at the down
    Ref<Node> pointerDrag;      // the node that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this at the potential drag to start dragging at once.
    bool useDragThreshold = true;
};

}  // namespace engine
