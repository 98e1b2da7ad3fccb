// How much ground each scenery body and each crossing's road cover, for the stage tool's
// checks: a body must not stand on the track, in a tunnel's hill, on a crossing's road, in
// another body or through raised track above it. The sizes are those of the drawn models
// (the gallery's sheet lists them).
//
//   const SightFootprint f = sightFootprint("House1");   // radius 1.9, height 3.2
#pragma once
#include <string_view>

namespace Velorin::Kivuto::Tools {

struct SightFootprint {
    float radius = 2.0f;   // half the longer side of its ground plan
    float height = 3.0f;   // top above the ground
    bool water = false;    // squares of water may touch to make a sea
    bool block = false;    // blocks may touch to make terrain, and lie under raised track
};

SightFootprint sightFootprint(std::string_view id);

// The level crossing's road runs across its rail, this far to each side of the track, this
// wide (the narrow "Crossing1" and the wide "Crossing2").
inline constexpr float kRoadReach = 16.3f;
inline constexpr float kRoadHalfWidth1 = 1.5f;
inline constexpr float kRoadHalfWidth2 = 2.5f;
// A tunnel's hill reaches this far to each side of its track.
inline constexpr float kHillHalfWidth = 6.5f;

}  // namespace Velorin::Kivuto::Tools
