/*
 * Keeps a value within a range, shows it through the anchors of the fill and handle, and sets it
 * from pointer positions. Presses and drags pass through setFromScreen() to a normalised value,
 * then to set(), which the other setters also use.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::setRange(float min, float max) {
    min_ = min;
    // A max below min collapses the range to the single value min. The current value is then set
    // again, so listeners hear of it if the new range changes it.
    max_ = std::max(min, max);
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * n); }

void Slider::updateVisuals() {
    const int a = axis();
    float n = normalizedValue();
    if (auto* fill = fillRect.get()) {
        // Only the anchors along the slider's axis change. At n = 0.3 the fill spans 0 to 0.3, or
        // 0.7 to 1 when reversed.
        fill->anchorMin[a] = reversed() ? 1.0f - n : 0.0f;
        fill->anchorMax[a] = reversed() ? 1.0f : n;
    }
    if (auto* handle = handleRect.get()) {
        float at = reversed() ? 1.0f - n : n;
        handle->anchorMin[a] = handle->anchorMax[a] = at;
    }
}

void Slider::setFromScreen(glm::vec2 screen) {
    RectTransform* area = nullptr;
    // The handle's parent area comes first, then the fill's, then the control's own rectangle, so
    // the pointer is measured where the handle's anchors apply.
    if (auto* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (auto* f = fillRect.get()) area = f->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    auto local = area->screenToLocal(screen);
    Rect r = area->rect();
    const int a = axis();
    if (!local || r.size[a] <= 0.0f) return;
    // In an area from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75; beyond the ends it
    // stays at 0 or 1.
    float t = std::clamp((*local)[a] - r.min[a], 0.0f, r.size[a]) / r.size[a];
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
    // The base sets the pressed flag, which this override would otherwise lose.
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromScreen(e.position);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
    if (isInteractable()) setFromScreen(e.position);
}

}  // namespace engine
