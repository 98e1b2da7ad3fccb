// Clips the elements below it to its own rectangle, for drawing and for touches (the
// viewport of a scroll view).
#pragma once
#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform;

class RectMask : public Component {
public:
    // The clip area in screen pixels (the covering rectangle when rotated).
    Rect screenClipRect() const;
    bool passes(glm::vec2 screen) const;
    RectTransform* rectTransform() const;
};

}  // namespace engine
