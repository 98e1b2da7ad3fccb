/*
 * Tests touches against the exact, possibly rotated rectangle, but gives its clip area as a
 * screen-aligned one. Without a RectTransform every touch passes.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectMask::rectTransform() const { return node()->getComponent<RectTransform>(); }

Rect RectMask::screenClipRect() const {
    auto* rt = rectTransform();
    return rt ? rt->computeScreenRect() : Rect{};
}

bool RectMask::passes(glm::vec2 screen) const {
    auto* rt = rectTransform();
    return !rt || rt->containsScreenPoint(screen);
}

}  // namespace engine
