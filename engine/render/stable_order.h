// A stable in-place sort for the renderer's short per-frame lists (cameras, canvases):
// std::stable_sort takes a temporary buffer from the heap on every call.
#pragma once
#include <utility>

namespace engine {

template <class It, class Less>
void stableOrder(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i)
        for (It j = i; j != first && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
}

}  // namespace engine
