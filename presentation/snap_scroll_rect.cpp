#include "presentation/snap_scroll_rect.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Velorin::Kivuto {
namespace {

// One page step in normalised units. With a single page there is nowhere to go: the step
// is 0 rather than the infinity that 1 / (1 - 1) would give.
float pageStep(std::int32_t pages) { return pages >= 2 ? 1.0f / static_cast<float>(pages - 1) : 0.0f; }

// The page after a drag: one further when it passed the weight, within the pages.
std::int32_t turned(float normalized, float perPage, std::int32_t index, std::int32_t pages, float weight) {
    if (perPage <= 0.0f) return index;
    const float d = normalized / perPage - static_cast<float>(index);
    if (d >= weight) ++index;
    else if (d <= -weight) --index;
    return std::clamp(index, 0, pages - 1);
}

}  // namespace

void SnapScrollRect::computePageSteps() {
    hPerPage = pageStep(hPageNum);
    vPerPage = pageStep(vPageNum);
}

// Computed again on the first frame: a layout built in code sets the page counts after
// adding the component.
void SnapScrollRect::awake() { computePageSteps(); }

void SnapScrollRect::start() {
    computePageSteps();
    targetPosition = GetSnapPosition();
}

glm::vec2 SnapScrollRect::GetSnapPosition() const {
    const glm::vec2 now = normalizedPosition();
    return {horizontal && hPageNum > 0 ? static_cast<float>(hIndex) * hPerPage : now.x,
            vertical && vPageNum > 0 ? static_cast<float>(vIndex) * vPerPage : now.y};
}

void SnapScrollRect::ScrollTo(std::int32_t x, std::int32_t y) {
    hIndex = x;
    vIndex = y;
    forcePositionUpdate = true;
}

void SnapScrollRect::UpdateIndex() {
    const glm::vec2 now = normalizedPosition();
    if (horizontal && hPageNum > 0) hIndex = turned(now.x, hPerPage, hIndex, hPageNum, scrollWeight);
    if (vertical && vPageNum > 0) vIndex = turned(now.y, vPerPage, vIndex, vPageNum, scrollWeight);
}

void SnapScrollRect::onBeginDrag(engine::PointerEventData& e) {
    ScrollRect::onBeginDrag(e);
    dragging = true;
    scrollStartFlag = false;
}

void SnapScrollRect::onEndDrag(engine::PointerEventData& e) {
    ScrollRect::onEndDrag(e);
    UpdateIndex();
    targetPosition = GetSnapPosition();
    dragging = false;
    scrollStartFlag = true;
}

void SnapScrollRect::update() {
    // Real time, like the scroll view itself: a paused game still pages.
    const float dt = world() ? world()->time().unscaledDeltaTime : 0.0f;
    if (!dragging) {
        const glm::vec2 now = normalizedPosition();
        const glm::vec2 delta = now - targetPosition;
        if (glm::dot(delta, delta) >= 1e-10f) {
            if (scrollStartFlag) {
                scrollStartFlag = false;
                if (ScrollStart) ScrollStart();
            }
            glm::vec2 next = glm::mix(now, targetPosition, std::clamp(smoothness * dt, 0.0f, 1.0f));
            const bool arrived = glm::distance(next, targetPosition) < kRestDistance;
            if (arrived) next = targetPosition;
            setNormalizedPosition(next);
            if (arrived && ScrollEnd) ScrollEnd();
        }
    }
    if (forcePositionUpdate) {
        forcePositionUpdate = false;
        targetPosition = GetSnapPosition();
    }
}

}  // namespace Velorin::Kivuto
