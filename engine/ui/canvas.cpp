/*
 * Converts between screen pixels and canvas units. Every conversion derives from the stored screen
 * size and scaleFactor(), computed afresh at each call, so changing a public setting takes effect
 * at once.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The reference resolution is declared first, so it is already set when read here, and the scale
// starts at 1.
Canvas::Canvas() : screenSize_(referenceResolution) {}

void Canvas::awake() {
    if (!node()->getComponent<RectTransform>()) node()->addComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const { return node() ? node()->getComponent<RectTransform>() : nullptr; }

void Canvas::setScreenSize(glm::vec2 pixels) {
    // An empty size is ignored because log2 of zero would spoil the scale.
    if (pixels.x > 0.0f && pixels.y > 0.0f) screenSize_ = pixels;
}

// Blends the width and height ratios in log space, so a blend of 0.5 between a screen
// twice as wide and half as high gives exactly 1.
float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float lw = std::log2(screenSize_.x / referenceResolution.x);
    float lh = std::log2(screenSize_.y / referenceResolution.y);
    float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With the default reference, a 2436 x 1125 screen matched on height gives 1125 / 750 = 1.5,
    // so the canvas is 1624 x 750.
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const { return screenSize_ / scaleFactor(); }

Rect Canvas::rect() const {
    glm::vec2 s = size();
    return {-s * 0.5f, s};
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 screen) const {
    return (screen - screenSize_ * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 p) const { return p * scaleFactor() + screenSize_ * 0.5f; }

glm::mat3 Canvas::canvasToScreenMatrix() const {
    float s = scaleFactor();
    glm::mat3 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    m[2] = glm::vec3(screenSize_ * 0.5f, 1.0f);
    return m;
}

}  // namespace engine
