// Base of the drawn elements (Image, Text): colour and whether it takes touches. The
// renderer draws a graphic with effectiveColor(): its colour with the groups' alpha.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Takes touches within its rectangle, whatever its colour's alpha (a fully
    // transparent image is a common invisible touch area).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    float effectiveAlpha() const;  // colour alpha times the groups' alpha
    glm::vec4 effectiveColor() const;
    // Drawn at all: active, enabled and not fully transparent.
    bool visible() const;
    void awake() override;
};

}  // namespace engine
