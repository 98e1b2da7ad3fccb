/*
 * Derives the stored list's scroll range, scrollbar and row arrows from the train count and row
 * spacing.
 */
#include "creation/train_list_rules.h"

#include <algorithm>

namespace Velorin::Kivuto {

ListScroll ListScroll::of(float initY, float intervalY, int trainCount) {
    ListScroll s;
    s.min = initY;
    // Three rows of 1.13 give 3.39 - 2.48 = 0.91, below an initY of 0.98, so max stays at min and
    // nothing scrolls.
    s.max = std::max(initY, intervalY * static_cast<float>(trainCount) - kViewHeight);
    s.scrolls = s.max != s.min;
    s.barSize = s.scrolls ? kViewHeight / (s.max - s.min + kViewHeight) : 1.0f;
    return s;
}

float ListScroll::value(float y) const { return max > min ? (y - min) / (max - min) : 0.0f; }

float ListScroll::clamp(float y) const { return std::clamp(y, min, max); }

EditArrows EditArrows::of(int row, int trainCount) {
    if (trainCount < 2) return {};
    return {row != 0, row != trainCount - 1};
}

}  // namespace Velorin::Kivuto
