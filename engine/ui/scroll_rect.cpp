/*
 * Moves a content rectangle inside a viewport by writing the content's anchoredPosition, and
 * compares the two as axis-aligned boxes in the viewport's coordinates. bounds() measures them
 * afresh on each call, and calculateOffset() turns the result into the shift that brings the
 * content's edges back to the view. Drag and wheel events place the content at once; lateUpdate()
 * then springs, glides or clamps it, samples the drag speed and reports changes to scrollbars and
 * listeners. onDrag() does nothing until onBeginDrag() has stored the starting point and set
 * dragging_.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {

namespace {
// How far a drag past the end shows: less and less as it stretches.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches viewSize but never passes it: 100 units past the end of a 200-unit view gives (1
    // - 1/1.275) * 200, about 43. The sign follows overStretching.
    return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped spring towards a target (the usual game-engine smooth damp).
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // speed is read and written back, so the caller must carry it from frame to frame. dt must be
    // above zero, because the overshoot branch divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = (out - target) / dt;
    }
    return out;
}

Rect boundsOf(const glm::mat3& m, const Rect& r) {
    glm::vec2 c[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    // lowest() is the most negative float; min() would be the smallest positive one and break
    // boxes lying wholly below zero.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto& p : c) {
        glm::vec2 q = transformPoint(m, p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo, hi - lo};
}
}  // namespace

ScrollRect::~ScrollRect() {
    for (int a = 0; a < 2; ++a)
        if (auto* bar = bars_[a].get()) bar->onValueChanged.remove(barListener_[a]);
}

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return node()->getComponent<RectTransform>();
}

// Both rectangles in the viewport's coordinates. Content smaller than the view counts as
// view-sized around its pivot, so it rests where its pivot puts it.
ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds b;
    auto* view = viewRect();
    auto* c = content.get();
    if (!view) return b;
    b.view = view->rect();
    if (!c) return b;
    // Content to canvas, then canvas to viewport, so the two need not be parent and child.
    glm::mat3 toView = glm::inverse(view->canvasMatrix()) * c->canvasMatrix();
    b.content = boundsOf(toView, c->rect());
    for (int a = 0; a < 2; ++a) {
        float excess = b.view.size[a] - b.content.size[a];
        if (excess > 0.0f) {
            // With a view of 200 and content of 120 the excess is 80: pivot 0 keeps the lower edge
            // and grows upwards, pivot 1 moves the lower edge down by 80.
            b.content.min[a] -= excess * c->pivot[a];
            b.content.size[a] = b.view.size[a];
        }
    }
    return b;
}

// Gives the shift that would close the gap between content and view once the content has moved by
// delta; zero means no gap. Axes switched off stay at zero. Since bounds() makes content at least
// view-sized, a gap opens at one end at a time.
glm::vec2 ScrollRect::calculateOffset(const Bounds& b, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        float lo = b.content.min[a] + delta[a];
        float hi = b.content.max()[a] + delta[a];
        float minOffset = b.view.min[a] - lo;
        float maxOffset = b.view.max()[a] - hi;
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

// --- position ---------------------------------------------------------------------

float ScrollRect::normalized(int a) const {
    Bounds b = bounds();
    float hidden = b.content.size[a] - b.view.size[a];
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0.0001f) return b.view.min[a] > b.content.min[a] ? 1.0f : 0.0f;
    // Not clamped: while content is pulled past an end the result leaves 0..1. With 300 hidden and
    // the content's lower edge 150 below the view's, it is 0.5.
    return (b.view.min[a] - b.content.min[a]) / hidden;
}

glm::vec2 ScrollRect::normalizedPosition() const { return {normalized(0), normalized(1)}; }

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    setNormalized(p.x, 0);
    setNormalized(p.y, 1);
}

void ScrollRect::setNormalized(float v, int a) {
    auto* c = content.get();
    if (!c || std::isnan(v)) return;
    Bounds b = bounds();
    float hidden = b.content.size[a] - b.view.size[a];
    // With the view starting at 0, 300 hidden and v = 0.5, the content's lower edge belongs at
    // -150; if it is at -30 now, the move is -120. v is not clamped, and the horizontal and
    // vertical switches are not consulted.
    float wantedMin = b.view.min[a] - v * hidden;
    float move = wantedMin - b.content.min[a];
    if (std::abs(move) > 0.0001f) {
        c->anchoredPosition[a] += move;
        // Left-over glide would carry the content away from the position just set.
        velocity[a] = 0.0f;
    }
}

void ScrollRect::setContentAnchoredPosition(glm::vec2 p) {
    auto* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

// --- dragging -----------------------------------------------------------------------

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    auto* view = viewRect();
    auto* c = content.get();
    if (!view || !c || !isActiveAndEnabled()) return;
    auto local = view->screenToLocal(e.position);
    if (!local) return;
    // Both starting values are kept so that onDrag() works from the whole pointer travel, not from
    // steps that would add up the rubber-band effect.
    pointerStartLocal_ = *local;
    contentStartPosition_ = c->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    auto* view = viewRect();
    auto* c = content.get();
    if (!dragging_ || !view || !c || !isActiveAndEnabled()) return;
    auto local = view->screenToLocal(e.position);
    if (!local) return;
    glm::vec2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    Bounds b = bounds();
    glm::vec2 offset = calculateOffset(b, position - c->anchoredPosition);
    // Puts the content exactly at the end it passed; Elastic then gives back a reduced part of the
    // excess. An offset of -100 in a 200-unit view leaves the content about 43 past the end.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= rubberDelta(offset[a], b.view.size[a]);
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& e) {
    auto* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    glm::vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // With one scrolling axis, the stronger wheel component drives it, so a sideways wheel also
    // moves a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = c->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += calculateOffset(bounds(), position - c->anchoredPosition);
    setContentAnchoredPosition(position);
    // Lasts until the end of the next lateUpdate(), where it makes the elastic return three times
    // slower.
    scrolling_ = true;
}

void ScrollRect::onDisable() {
    dragging_ = scrolling_ = false;
    velocity = glm::vec2(0.0f);
}

// --- per frame ----------------------------------------------------------------------

void ScrollRect::lateUpdate() {
    auto* c = content.get();
    if (!c) return;
    float dt = world() ? world()->time().unscaledDeltaTime : 0.0f;
    Bounds b = bounds();
    glm::vec2 offset = calculateOffset(b, glm::vec2(0.0f));
    // During a drag the pointer alone places the content; springing or gliding here would pull
    // against it.
    if (dt > 0.0f && !dragging_ && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity[a];
                float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                // The target is the current position plus the remaining offset, so the spring ends
                // with the content's edge on the view's edge.
                position[a] = smoothDamp(position[a], position[a] + offset[a], speed, smoothTime, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity[a] = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at rate 0.135, a
                // speed of 1000 falls to about 367 after half a second.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0.0f;
            }
        }
        // b was measured before this frame's move, so the displacement is passed as delta.
        if (movementType == MovementType::Clamped) position += calculateOffset(b, position - c->anchoredPosition);
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // prevPosition_ still holds the previous frame's position here, so this must come before
        // it is updated below. The blend weight is 1/6 at 60 frames per second, and holding the
        // pointer still lets the speed fade before release.
        glm::vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        velocity = glm::mix(velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    // Measured again because the content may have moved above.
    b = bounds();
    if (b.view != prevBounds_.view || b.content != prevBounds_.content || c->anchoredPosition != prevPosition_) {
        updateScrollbars(b, offset);
        onValueChanged.invoke(normalizedPosition());
        // Read after the listeners ran, so it includes any move they made; prevBounds_ keeps the
        // earlier box, and such a move is reported next frame.
        prevPosition_ = c->anchoredPosition;
        prevBounds_ = b;
    }
    scrolling_ = false;
}

// --- scrollbars -----------------------------------------------------------------------

void ScrollRect::link(int a, Scrollbar* bar) {
    // The stored id belongs to the old bar, so it must be removed before either is replaced.
    if (auto* old = bars_[a].get()) old->onValueChanged.remove(barListener_[a]);
    bars_[a] = bar;
    if (!bar) return;
    Ref<ScrollRect> self(this);
    barListener_[a] = bar->onValueChanged.add([self, a](float v) {
        if (auto* s = self.get()) s->setNormalized(v, a);
    });
    updateScrollbars(bounds(), glm::vec2(0.0f));
}

// A view of 200 over content of 500 gives a handle of 0.4; an offset of 50 past the end shrinks it
// to 0.3.
void ScrollRect::updateScrollbars(const Bounds& b, glm::vec2 offset) {
    for (int a = 0; a < 2; ++a) {
        auto* bar = bars_[a].get();
        if (!bar) continue;
        float size = b.content.size[a] > 0.0f
                         ? (b.view.size[a] - std::abs(offset[a])) / b.content.size[a]
                         : 1.0f;
        bar->setSize(size);
        // Without notification, otherwise the bar's listener would call setNormalized(), which
        // zeroes the velocity and stops a glide.
        bar->setValueWithoutNotify(normalized(a));
    }
}

}  // namespace engine
