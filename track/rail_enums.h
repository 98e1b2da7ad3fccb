// Track vocabulary: the eight headings, what a rail does, the eleven rail shapes, and the
// (from, to) pair of a rail. Values are stored in stage files, so they never change.
//
//   DIRECTION h = RailHelper::getInverseDirection(DIRECTION::W);   // E
//   RAIL_TYPE t = RailHelper::getRailType(DIRECTION::W, DESTINATION::TURNLEFT, {0, 0, 0});
#pragma once
#include <cstdint>
#include <string_view>

namespace Velorin::Kivuto {

// Value × 45 degrees is the heading, counter-clockwise from east seen from above.
enum class DIRECTION : std::int32_t { E = 0, NE = 1, N = 2, NW = 3, W = 4, SW = 5, S = 6, SE = 7 };

// What a rail does to a train entering at its start.
enum class DESTINATION : std::int32_t { STRAIGHT = 0, TURNLEFT = 1, TURNRIGHT = 2, UP = 3, DOWN = 4 };

// Shape of a rail; indexes the path tables and the rail models.
enum class RAIL_TYPE : std::int32_t {
    S0 = 0, S1 = 1, C0_L = 2, C0_R = 3, C1_L = 4, C1_R = 5, U0 = 6, U1 = 7, D0 = 8, D1 = 9, S2 = 10
};

inline constexpr int kDirectionCount = 8;
inline constexpr int kDestinationCount = 5;
inline constexpr int kRailTypeCount = 11;

struct FROMTO {
    DIRECTION from = DIRECTION::E;
    DIRECTION to = DIRECTION::E;
    FROMTO() = default;
    FROMTO(DIRECTION d1, DIRECTION d2) : from(d1), to(d2) {}
    bool operator==(const FROMTO&) const = default;
};

constexpr bool isValid(DIRECTION d) { return static_cast<std::int32_t>(d) >= 0 && static_cast<std::int32_t>(d) < kDirectionCount; }
constexpr bool isValid(DESTINATION d) { return static_cast<std::int32_t>(d) >= 0 && static_cast<std::int32_t>(d) < kDestinationCount; }
constexpr bool isValid(RAIL_TYPE t) { return static_cast<std::int32_t>(t) >= 0 && static_cast<std::int32_t>(t) < kRailTypeCount; }

constexpr int toInt(DIRECTION d) { return static_cast<int>(d); }
constexpr int toInt(DESTINATION d) { return static_cast<int>(d); }
constexpr int toInt(RAIL_TYPE t) { return static_cast<int>(t); }

// "S0" .. "S2": the names of the rail models; empty for a value outside the enumeration.
constexpr std::string_view railTypeName(RAIL_TYPE t) {
    constexpr std::string_view names[kRailTypeCount] = {"S0", "S1", "C0_L", "C0_R", "C1_L", "C1_R",
                                                        "U0", "U1", "D0",   "D1",   "S2"};
    return isValid(t) ? names[toInt(t)] : std::string_view{};
}

}  // namespace Velorin::Kivuto
