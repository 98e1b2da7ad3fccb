// Root of a screen-space user interface. Its node's RectTransform covers the whole canvas;
// canvas units are screen pixels divided by the scale factor, which keeps the reference
// resolution's height (or width, or a blend) on every screen. Canvas coordinates have the
// origin at the centre of the screen and y up; screen pixels start at the bottom-left.
//
//   auto* canvas = root->addComponent<Canvas>();   // adds the RectTransform
//   canvas->setScreenSize({2436, 1125});           // done by the event system each frame
//   glm::vec2 p = canvas->screenToCanvas(input.primaryPosition());
//
// Canvases are top-level: a Canvas below another canvas's elements is drawn and hit as a
// canvas of its own. Higher sortingOrder draws (and takes touches) on top; equal orders
// follow the tree.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    Canvas();

    glm::vec2 referenceResolution{1334.0f, 750.0f};
    float matchWidthOrHeight = 1.0f;  // 0 keeps the width, 1 the height
    int sortingOrder = 0;

    void setScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screenSize_; }
    float scaleFactor() const;
    // Size of the canvas in canvas units.
    glm::vec2 size() const;
    // The canvas rectangle in its own coordinates (centred on the origin).
    Rect rect() const;

    glm::vec2 screenToCanvas(glm::vec2 screen) const;
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;
    // Affine map from canvas coordinates to screen pixels.
    glm::mat3 canvasToScreenMatrix() const;

    RectTransform* rectTransform() const;
    void awake() override;

private:
    glm::vec2 screenSize_;
};

}  // namespace engine
