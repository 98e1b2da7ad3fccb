/*
 * Lays out a rectangle from its anchors, pivot and offsets relative to the nearest parent
 * rectangle, and maps points between local, canvas and screen space. Nothing is cached: each query
 * walks up the parents again, so edits to public fields show at once. A node with a Canvas ends
 * the walk, taking its rectangle from the canvas and the identity as its matrix.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine {

glm::vec2 transformPoint(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

RectTransform* RectTransform::of(Node* node) {
    if (!node) return nullptr;
    if (auto* rt = node->getComponent<RectTransform>()) return rt;
    return node->addComponent<RectTransform>();
}

void RectTransform::stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

RectTransform* RectTransform::parentRect() const {
    // A canvas has no parent rectangle, even when nested, so layout and matrices below it never
    // mix with an outer canvas.
    if (!node() || node()->getComponent<Canvas>()) return nullptr;
    // A plain node in between (a grouping node without layout) is passed through.
    for (Node* p = node()->parent(); p; p = p->parent())
        if (auto* rt = p->getComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* rt = this; rt; rt = rt->parentRect())
        if (auto* c = rt->node()->getComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::parentArea() const {
    if (auto* p = parentRect()) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (node())
        if (auto* c = node()->getComponent<Canvas>()) return c->rect();
    Rect area = parentArea();
    // Anchors 0 to 1 in a parent 1000 wide with a sizeDelta of -40 give 960. With equal anchors,
    // sizeDelta is the size itself.
    glm::vec2 s = area.size * (anchorMax - anchorMin) + sizeDelta;
    // The local origin lies at the pivot, so rotation and scale act about it.
    return {-pivot * s, s};
}

void RectTransform::setSize(glm::vec2 size) {
    Rect area = parentArea();
    // Solves the size formula in rect() for sizeDelta, leaving the anchors alone.
    sizeDelta = size - area.size * (anchorMax - anchorMin);
}

glm::vec2 RectTransform::localPosition() const {
    if (node() && node()->getComponent<Canvas>()) return glm::vec2(0.0f);
    Rect area = parentArea();
    glm::vec2 aMin = area.min + area.size * anchorMin;
    glm::vec2 aMax = area.min + area.size * anchorMax;
    // In a centred parent 1000 wide, anchors 0.2 and 0.6 lie at -300 and 100. A pivot of 0.5 picks
    // -100, and anchoredPosition is added to that.
    return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

// Shifting by the difference works for any anchors and pivot, as anchoredPosition enters
// localPosition() as a plain sum.
void RectTransform::setLocalPosition(glm::vec2 p) { anchoredPosition += p - localPosition(); }

glm::mat3 RectTransform::localMatrix() const {
    if (node() && node()->getComponent<Canvas>()) return glm::mat3(1.0f);
    float r = glm::radians(rotation);
    float c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(localPosition(), 1.0f);
    return m;
}

glm::mat3 RectTransform::canvasMatrix() const {
    glm::mat3 m = localMatrix();
    // Each parent multiplies on the left, so a point passes through the innermost transform first.
    for (const RectTransform* p = parentRect(); p; p = p->parentRect()) m = p->localMatrix() * m;
    return m;
}

glm::mat3 RectTransform::screenMatrix() const {
    Canvas* c = canvas();
    return c ? c->canvasToScreenMatrix() * canvasMatrix() : canvasMatrix();
}

std::array<glm::vec2, 4> RectTransform::canvasCorners() const {
    Rect r = rect();
    glm::mat3 m = canvasMatrix();
    // Corners run clockwise from the lower left in local space: lower left, upper left, upper
    // right, lower right.
    return {transformPoint(m, r.min), transformPoint(m, {r.min.x, r.max().y}), transformPoint(m, r.max()),
            transformPoint(m, {r.max().x, r.min.y})};
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    Rect r = rect();
    glm::mat3 m = screenMatrix();
    return {transformPoint(m, r.min), transformPoint(m, {r.min.x, r.max().y}), transformPoint(m, r.max()),
            transformPoint(m, {r.max().x, r.min.y})};
}

Rect RectTransform::computeScreenRect() const {
    auto c = screenCorners();
    // Rotation can make any corner the extreme one, so all four are compared.
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 screen) const {
    glm::mat3 m = screenMatrix();
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // A zero scale on either axis, here or in a parent, flattens the rectangle and leaves no
    // inverse. containsScreenPoint then reports a miss.
    if (std::abs(det) < 1e-12f) return std::nullopt;
    return transformPoint(glm::inverse(m), screen);
}

glm::vec2 RectTransform::localToScreen(glm::vec2 local) const { return transformPoint(screenMatrix(), local); }

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
    auto local = screenToLocal(screen);
    return local && rect().contains(*local);
}

}  // namespace engine
