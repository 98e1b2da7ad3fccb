// Stage records for tests: a straight line of rails heading east along x, with joints.
#pragma once
#include "track/world_data.h"
#include "track/world_meta.h"

namespace Velorin::Kivuto::testing {

// Rails 1..n start at x = 0, 10, ...; pin 100 + i sits at x = 10 i, joining rail i's end
// to rail i + 1's start.
inline WorldData straightLine(int n) {
    WorldData wd;
    for (int i = 1; i <= n; ++i) {
        RailData r(i, {10.0f * (i - 1), 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT, "", false);
        r.start_tip_pin_id = 100 + i - 1;
        r.end_tip_pin_id = 100 + i;
        wd.rails.push_back(r);
    }
    for (int i = 0; i <= n; ++i) {
        PinData p(100 + i, {10.0f * i, 0, 0}, 1);
        if (i > 0) p.tips.emplace_back(i, false);
        if (i < n) p.tips.emplace_back(i + 1, true);
        wd.pins.push_back(p);
    }
    return wd;
}

}  // namespace Velorin::Kivuto::testing
