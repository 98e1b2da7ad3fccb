// Walks bodies along the track graph the way a train's bodies move, and lays trains out,
// for checking stages without the play scene.
#pragma once
#include <algorithm>
#include <vector>

#include "track/pin.h"
#include "track/rail.h"
#include "track/tip.h"

namespace Velorin::Kivuto::testing {

struct Cursor {
    Rail* rail = nullptr;
    float s = 0.0f;
};

inline float lengthOf(const Rail* r) { return r->railPath->length(); }

// Moves forward by d; false at a dead end, an unset branch, or a joint entered by its end.
inline bool forward(Cursor& c, float d) {
    c.s += d;
    while (c.s >= lengthOf(c.rail)) {
        Tip* end = c.rail->getEndTip();
        Pin* pin = end->belongPin.get();
        Tip* next = pin && pin->tips.size() >= 2 ? pin->getConnectTip(end) : nullptr;
        if (!next || !next->isStartTip()) return false;
        c.s = std::max(c.s - lengthOf(c.rail), 0.001f);
        c.rail = next->getRail();
    }
    return true;
}

inline bool backward(Cursor& c, float d) {
    c.s -= d;
    while (c.s <= 0.0f) {
        Tip* start = c.rail->getStartTip();
        Pin* pin = start->belongPin.get();
        Tip* next = pin && pin->tips.size() >= 2 ? pin->getConnectTip(start) : nullptr;
        if (next == nullptr || next->isStartTip()) return false;
        c.rail = next->getRail();
        c.s += lengthOf(c.rail);
    }
    return true;
}

// Gaps between consecutive bodies (coupler, car, coupler, ...) of a train of n cars of the
// catalogue's longest kind: 3.4 editor units from coupler to coupler, laid out at 0.93.
inline std::vector<float> bodyGaps(int cars, float pitch = 3.5f) {
    return std::vector<float>(static_cast<std::size_t>(2 * cars), 0.5f * pitch * 0.93f);
}

// Lays a train out from the middle of its start rail; none when a dead end stops it.
inline bool layOut(Rail* start, const std::vector<float>& gaps, std::vector<Cursor>& bodies) {
    bodies.assign(1, Cursor{start, 0.5f * lengthOf(start)});
    for (float g : gaps) {
        Cursor c = bodies.back();
        if (!forward(c, g)) return false;
        bodies.push_back(c);
    }
    return true;
}

}  // namespace Velorin::Kivuto::testing
