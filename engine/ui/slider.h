// A value between minValue and maxValue set by touching or dragging along the control.
// The fill and handle rectangles (children of the game's layout) follow the value by
// their anchors, so the renderer needs nothing special.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float v);  // clamped (and rounded for whole numbers); notifies on change
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    // Moves the fill and handle to the value (after a layout change).
    void updateVisuals();

    void onPointerDown(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEnable() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    void setFromScreen(glm::vec2 screen);
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
