/*
 * Turns a value and a size into the handle's anchors along one axis of its track, and turns
 * pointer drags back into a value. Both setters go through set(), which limits and snaps the value
 * before moving the handle and notifying. onBeginDrag() records where the handle was grabbed, and
 * onDrag() subtracts that offset.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int Scrollbar::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

RectTransform* Scrollbar::track() const {
    if (auto* h = handleRect.get())
        if (auto* p = h->parentRect()) return p;
    return rectTransform();
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        // Five steps leave four intervals, so 0.6 becomes round(2.4) / 4 = 0.5.
        v = std::round(v * steps) / steps;
    }
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, and before listeners are called, so they see the handle in
    // place.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
    if (std::isnan(s)) return;
    size_ = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    auto* handle = handleRect.get();
    if (!handle) return;
    const int a = axis();
    // The handle's start only has 1 - size_ to travel. Value 0.25 with size 0.2 spans 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    float start = value_ * (1.0f - size_);
    if (reversed()) start = 1.0f - size_ - start;
    handle->anchorMin[a] = start;
    handle->anchorMax[a] = start + size_;
}

void Scrollbar::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::onBeginDrag(PointerEventData& e) {
    grabOffset_ = 0.0f;
    auto* t = track();
    auto* handle = handleRect.get();
    if (!t || !handle || !isInteractable()) return;
    // Grabbing the handle off-centre keeps that offset; grabbing the track centres it.
    if (handle->containsScreenPoint(e.pressPosition)) {
        // Uses the press position, since the pointer may have moved before the drag began.
        auto local = t->screenToLocal(e.pressPosition);
        auto centre = t->screenToLocal(handle->localToScreen(handle->rect().center()));
        if (local && centre) grabOffset_ = (*local)[axis()] - (*centre)[axis()];
    }
}

void Scrollbar::onDrag(PointerEventData& e) {
    auto* t = track();
    if (!t || !isInteractable()) return;
    auto local = t->screenToLocal(e.position);
    if (!local) return;
    const int a = axis();
    Rect r = t->rect();
    float travel = r.size[a] * (1.0f - size_);
    if (travel <= 0.0f) return;
    // On a track from -100 to 100 with size 0.2, the travel is 160. A pointer at 0 with no grab
    // offset gives 0 + 100 - 20 = 80, so the value is 0.5.
    float handleStart = (*local)[a] - grabOffset_ - r.min[a] - r.size[a] * size_ * 0.5f;
    float v = handleStart / travel;
    setValue(reversed() ? 1.0f - v : v);
}

}  // namespace engine
