/*
 * Makes sure an element has a RectTransform when it wakes, and works out its opacity at each call
 * from its own colour and the groups around it, caching nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::awake() { RectTransform::of(node()); }

RectTransform* Graphic::rectTransform() const { return node()->getComponent<RectTransform>(); }

float Graphic::effectiveAlpha() const { return color.a * CanvasGroup::effectiveAlpha(node()); }

glm::vec4 Graphic::effectiveColor() const { return {glm::vec3(color), effectiveAlpha()}; }

bool Graphic::visible() const { return isActiveAndEnabled() && effectiveAlpha() > 0.0f; }

}  // namespace engine
