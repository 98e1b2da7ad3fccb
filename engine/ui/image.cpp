/*
 * Finds the part of a sprite that a straight fill shows, in 0..1 coordinates, then scales it onto
 * the element's rectangle.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::filledUv() const {
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    if (type != Type::Filled) return uv;
    int axis = fillMethod == FillMethod::Horizontal ? 0 : fillMethod == FillMethod::Vertical ? 1 : -1;
    if (axis < 0) return uv;
    uv.size[axis] = fillAmount_;
    // Filling from the far edge moves the start: an amount of 0.4 covers 0.6 to 1.
    if (fillOrigin == 1) uv.min[axis] = 1.0f - fillAmount_;
    return uv;
}

Rect Image::filledRect() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Rect uv = filledUv();
    return {r.min + uv.min * r.size, uv.size * r.size};
}

}  // namespace engine
