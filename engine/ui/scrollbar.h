// A bar whose handle covers `size` of the track and sits at `value` (0..1) along it. A
// scroll view keeps a linked scrollbar in step; the game may also set it directly.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);  // clamped to 0..1
    void updateVisuals();

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEnable() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    int axis() const;
    bool reversed() const;
    RectTransform* track() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;  // pointer minus handle centre along the axis, track units
};

}  // namespace engine
