// A scroll view that always comes to rest on a whole page. A drag that passes a tenth of a
// page (scrollWeight) turns one page that way, however far or fast it went; a shorter one
// springs back. The panel that owns it hears when a settling movement starts (after a
// drag) and when it has settled, and jumps to a page with ScrollTo.
//
//   auto* view = node->addComponent<SnapScrollRect>();
//   view->content = pages; view->vertical = false; view->hPageNum = 3;
//   view->ScrollStart = [this] { OnScrollStart(); };
//   view->ScrollEnd = [this] { OnScrollEnd(); };
//   view->ScrollTo(std::min(view->hIndex + 1, 2), 0);
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "engine/ui/scroll_rect.h"

namespace Velorin::Kivuto {

class SnapScrollRect : public engine::ScrollRect {
public:
    static constexpr float kRestDistance = 0.009f;  // nearer than this, it snaps on

    std::int32_t hIndex = 0;
    std::int32_t vIndex = 0;
    std::int32_t hPageNum = 5;
    std::int32_t vPageNum = 0;
    float smoothness = 10.0f;   // per second
    float scrollWeight = 0.1f;  // of a page
    glm::vec2 targetPosition{0.0f};
    float hPerPage = 0.0f;
    float vPerPage = 0.0f;
    bool dragging = false;
    bool forcePositionUpdate = false;
    std::function<void()> ScrollStart;
    std::function<void()> ScrollEnd;
    bool scrollStartFlag = false;

    // Settles on that page over the next frames; the caller keeps it within the pages.
    void ScrollTo(std::int32_t x, std::int32_t y);
    glm::vec2 GetSnapPosition() const;
    // Turns at most one page after a drag, never past the first or the last.
    void UpdateIndex();

    void awake() override;
    void start() override;
    void update() override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

private:
    void computePageSteps();
};

}  // namespace Velorin::Kivuto
