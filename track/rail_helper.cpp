/*
 * Does the arithmetic on headings and destinations, and picks the shape of a rail from where it
 * starts and what it does. Headings are handled as their stored values, in steps of 45 degrees
 * modulo 8. The shape of a turn depends on position too: it is a C1 curve when that curve would
 * end near a lattice point, and otherwise a C0.
 */
#include "track/rail_helper.h"

#include <cmath>
#include <cstdlib>

namespace Velorin::Kivuto {
namespace {
// Where a 1-type curve ends, in the rail's frame (x ahead, z to the left).
constexpr float kCurve1Ahead = 7.0717f;
constexpr float kCurve1Side = 4.1415f;
constexpr float kLattice = 5.0f;
constexpr float kLatticeToleranceSq = 0.4f;

// Even values are E, N, W and S; odd ones are the diagonals.
bool isAxis(DIRECTION d) { return toInt(d) % 2 == 0; }

// Tests the four corners of the lattice cell holding the point. The limit is on the squared
// distance, so a corner counts within about 0.63 units.
bool nearLattice(float x, float z) {
    const float gx = kLattice * std::floor(x / kLattice);
    const float gz = kLattice * std::floor(z / kLattice);
    for (float cx : {gx, gx + kLattice})
        for (float cz : {gz, gz + kLattice}) {
            const float dx = cx - x, dz = cz - z;
            if (dx * dx + dz * dz <= kLatticeToleranceSq) return true;
        }
    return false;
}
}  // namespace

DIRECTION RailHelper::getInverseDirection(DIRECTION direction) {
    // Kept as plain modular arithmetic on the stored value, as the stage data expects.
    return static_cast<DIRECTION>((toInt(direction) + 4) % kDirectionCount);
}

// Valid values run from 0 to 7, so opposite headings differ by exactly 4, as NE (1) and SW (5) do,
// and no wrap-around is needed.
bool RailHelper::isOppositeDirection(DIRECTION _dir1, DIRECTION _dir2) {
    return std::abs(toInt(_dir1) - toInt(_dir2)) == 4;
}

float RailHelper::getDegree(DIRECTION direction) { return static_cast<float>(toInt(direction)) * 45.0f; }

DESTINATION RailHelper::getInverseDestination(DESTINATION destination) {
    switch (destination) {
        case DESTINATION::TURNLEFT: return DESTINATION::TURNRIGHT;
        case DESTINATION::TURNRIGHT: return DESTINATION::TURNLEFT;
        case DESTINATION::UP: return DESTINATION::DOWN;
        case DESTINATION::DOWN: return DESTINATION::UP;
        default: return DESTINATION::STRAIGHT;
    }
}

FROMTO RailHelper::getFromTo(DIRECTION _from, DESTINATION _dest) {
    if (!isValid(_from) || !isValid(_dest)) return FROMTO(_from, DIRECTION::E);
    // UP and DOWN leave the heading as it is, like STRAIGHT. From W (4), TURNLEFT gives 17 % 8 =
    // 1, NE, and TURNRIGHT gives 15 % 8 = 7, SE.
    int turn = 0;
    if (_dest == DESTINATION::TURNLEFT) turn = 1;
    if (_dest == DESTINATION::TURNRIGHT) turn = -1;
    return FROMTO(_from, static_cast<DIRECTION>((toInt(_from) + 4 + turn + kDirectionCount) % kDirectionCount));
}

RAIL_TYPE RailHelper::getRailType(DIRECTION _from, DESTINATION _dest, const glm::vec3& _fromPosition, bool isShort) {
    const bool axis = isAxis(_from);
    switch (_dest) {
        case DESTINATION::STRAIGHT: return axis ? (isShort ? RAIL_TYPE::S2 : RAIL_TYPE::S0) : RAIL_TYPE::S1;
        case DESTINATION::UP: return axis ? RAIL_TYPE::U0 : RAIL_TYPE::U1;
        case DESTINATION::DOWN: return axis ? RAIL_TYPE::D0 : RAIL_TYPE::D1;
        case DESTINATION::TURNLEFT:
        case DESTINATION::TURNRIGHT: {
            const bool left = _dest == DESTINATION::TURNLEFT;
            const float side = left ? kCurve1Side : -kCurve1Side;
            const glm::vec3 ahead = headingVector(getInverseDirection(_from));
            const glm::vec3 leftward(-ahead.z, 0.0f, ahead.x);
            // Where a C1 curve would end. From SW turning right at (7.071, 0, 2.929), q is about
            // (15, 0, 5), a lattice point, so C1_R; from W turning left at the origin it is (7.07,
            // 0, 4.14), near none, so C0_L.
            const glm::vec3 q = _fromPosition + ahead * kCurve1Ahead + leftward * side;
            if (nearLattice(q.x, q.z)) return left ? RAIL_TYPE::C1_L : RAIL_TYPE::C1_R;
            return left ? RAIL_TYPE::C0_L : RAIL_TYPE::C0_R;
        }
        default: return RAIL_TYPE::S0;
    }
}

glm::vec3 RailHelper::headingVector(DIRECTION direction) {
    constexpr float h = 0.70710678f;
    constexpr float xs[kDirectionCount] = {1, h, 0, -h, -1, -h, 0, h};
    constexpr float zs[kDirectionCount] = {0, h, 1, h, 0, -h, -1, -h};
    // The remainder of a negative number is negative in C++, so adding 8 and reducing again keeps
    // the index in range: -1 becomes 7.
    const int i = ((toInt(direction) % kDirectionCount) + kDirectionCount) % kDirectionCount;
    return {xs[i], 0.0f, zs[i]};
}

}  // namespace Velorin::Kivuto
