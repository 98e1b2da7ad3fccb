// A scroll view: the content rectangle moves inside the viewport by drags, the mouse
// wheel and code. Position is read and written as a normalised position (0..1 per axis:
// x 0 shows the left end, y 0 the bottom end). Past the ends it springs back (Elastic),
// stops (Clamped) or goes on (Unrestricted); released with speed it glides (inertia).
// Runs in real time, so a paused game still scrolls.
//
// A subclass extends the drag hooks and calls the base first:
//   void onEndDrag(PointerEventData& e) override { ScrollRect::onEndDrag(e); snap(); }
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // spring-back time, seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    float scrollSensitivity = 30.0f;  // canvas units per wheel step
    glm::vec2 velocity{0.0f};       // canvas units per second
    UiEvent<glm::vec2> onValueChanged;  // the normalised position, when it changes

    ~ScrollRect() override;

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalized(0); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setHorizontalNormalizedPosition(float v) { setNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalized(v, 1); }
    bool isDragging() const { return dragging_; }
    void stopMovement() { velocity = glm::vec2(0.0f); }

    // Links a scrollbar both ways (its handle size follows the visible part).
    void setHorizontalScrollbar(Scrollbar* bar) { link(0, bar); }
    void setVerticalScrollbar(Scrollbar* bar) { link(1, bar); }

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;
    void lateUpdate() override;
    void onDisable() override;

protected:
    void setContentAnchoredPosition(glm::vec2 p);
    RectTransform* viewRect() const;

private:
    struct Bounds {
        Rect view, content;
    };
    Bounds bounds() const;
    glm::vec2 calculateOffset(const Bounds& b, glm::vec2 delta) const;
    float normalized(int axis) const;
    void setNormalized(float v, int axis);
    void link(int axis, Scrollbar* bar);
    void updateScrollbars(const Bounds& b, glm::vec2 offset);

    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    Bounds prevBounds_{};
    Ref<Scrollbar> bars_[2];
    std::size_t barListener_[2] = {0, 0};
};

}  // namespace engine
