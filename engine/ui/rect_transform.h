// Layout rectangle of a canvas element, a component beside the node's own 3D transform.
// The parent's rectangle and the anchors give a reference area; the pivot sits at
// anchoredPosition from the anchors' reference point, and sizeDelta is what the size adds
// to the anchors' span (so with both anchors at one point it is the size itself).
//
//   auto* rt = node->addComponent<RectTransform>();
//   rt->setAnchors({0.5f, 0}, {0.5f, 0});   // bottom centre of the parent
//   rt->anchoredPosition = {0, 68.5f};
//   rt->sizeDelta = {300, 80};
//   Rect onScreen = rt->computeScreenRect();
//
// Everything is computed on demand from the current values up the tree, so there is
// nothing to invalidate when a parent moves.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Node;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec3 scale{1.0f};  // z is kept for tweens of all three axes; the layout uses x, y
    float rotation = 0.0f;  // degrees, counter-clockwise

    // The rect transform of a node, added when missing.
    static RectTransform* of(Node* node);

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent.
    void stretch();

    // --- layout ----------------------------------------------------------------------
    // Own rectangle relative to the pivot, in own units.
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    void setSize(glm::vec2 size);  // changes sizeDelta to give this size
    // The pivot in the parent's coordinates; setting it moves anchoredPosition.
    glm::vec2 localPosition() const;
    void setLocalPosition(glm::vec2 p);
    // The nearest rect transform above; nodes without one in between are passed through.
    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the canvas above (or on) this element; none off-canvas

    // --- mapping -----------------------------------------------------------------------
    glm::mat3 localMatrix() const;   // own -> parent
    glm::mat3 canvasMatrix() const;  // own -> canvas
    glm::mat3 screenMatrix() const;  // own -> screen pixels
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> screenCorners() const;
    std::array<glm::vec2, 4> canvasCorners() const;
    // The screen rectangle covering the element (exact unless rotated).
    Rect computeScreenRect() const;
    // A screen point in own coordinates (relative to the pivot); none when the element
    // is scaled to nothing.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screen) const;
    glm::vec2 localToScreen(glm::vec2 local) const;
    bool containsScreenPoint(glm::vec2 screen) const;

private:
    Rect parentArea() const;
};

// Affine 2D helpers on glm::mat3 (column-major, last column the translation).
glm::vec2 transformPoint(const glm::mat3& m, glm::vec2 p);

}  // namespace engine
