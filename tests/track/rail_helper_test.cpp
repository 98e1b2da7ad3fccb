/*
 * Checks the direction arithmetic and the choice of rail shape that laying track rests on.
 * Directions are numbered 0 to 7 from E in steps of 45 degrees, and a rail is described by the
 * side it is entered from, so its heading is the opposite of that side. The exit heading follows
 * from the entry side and the destination; the shape also depends on the short flag or, for
 * curves, on the position.
 */
#include <gtest/gtest.h>

#include "track/rail_helper.h"

using namespace Velorin::Kivuto;
using D = DIRECTION;
using T = DESTINATION;

TEST(RailHelper, InverseOppositeAndDegree) {
    for (int d = 0; d < 8; ++d) {
        const auto dir = static_cast<D>(d);
        // Half a turn is four steps and wraps round: S is 6, and (6 + 4) % 8 = 2 is N.
        EXPECT_EQ(toInt(RailHelper::getInverseDirection(dir)), (d + 4) % 8);
        EXPECT_TRUE(RailHelper::isOppositeDirection(dir, RailHelper::getInverseDirection(dir)));
        EXPECT_FLOAT_EQ(RailHelper::getDegree(dir), d * 45.0f);
    }
    EXPECT_EQ(RailHelper::getInverseDirection(D::NE), D::SW);
    EXPECT_TRUE(RailHelper::isOppositeDirection(D::SE, D::NW));
    EXPECT_FALSE(RailHelper::isOppositeDirection(D::E, D::E));
    EXPECT_FALSE(RailHelper::isOppositeDirection(D::N, D::SW));  // difference 3
}

TEST(RailHelper, InverseDestinationIncludingOutOfRange) {
    // Left swaps with right and up with down. Values outside the enum fall back to STRAIGHT.
    const std::pair<int, T> cases[] = {{0, T::STRAIGHT}, {1, T::TURNRIGHT}, {2, T::TURNLEFT}, {3, T::DOWN},
                                       {4, T::UP},       {5, T::STRAIGHT},  {-1, T::STRAIGHT}};
    for (auto [in, out] : cases) EXPECT_EQ(RailHelper::getInverseDestination(static_cast<T>(in)), out) << in;
}

TEST(RailHelper, ExitHeadingTable) {
    // Rows: from E..SE; columns: STRAIGHT, TURNLEFT, TURNRIGHT, UP, DOWN.
    const D table[8][5] = {
        {D::W, D::SW, D::NW, D::W, D::W},     {D::SW, D::S, D::W, D::SW, D::SW},
        {D::S, D::SE, D::SW, D::S, D::S},     {D::SE, D::E, D::S, D::SE, D::SE},
        {D::E, D::NE, D::SE, D::E, D::E},     {D::NE, D::N, D::E, D::NE, D::NE},
        {D::N, D::NW, D::NE, D::N, D::N},     {D::NW, D::W, D::N, D::NW, D::NW},
    };
    // Straight and both ramps leave by the opposite side, a left turn one step further and a right
    // turn one step less. From E (0) that gives W (4), SW (5) and NW (3).
    for (int f = 0; f < 8; ++f)
        for (int t = 0; t < 5; ++t) {
            const FROMTO ft = RailHelper::getFromTo(static_cast<D>(f), static_cast<T>(t));
            EXPECT_EQ(ft.from, static_cast<D>(f));
            EXPECT_EQ(ft.to, table[f][t]) << "from " << f << " dest " << t;
        }
    // The wrap below zero: the opposite of W is E (0), and one step less is SE (7).
    EXPECT_EQ(RailHelper::getFromTo(D::W, T::TURNRIGHT), FROMTO(D::W, D::SE));
    EXPECT_EQ(RailHelper::getFromTo(D::NW, T::TURNLEFT), FROMTO(D::NW, D::E));
}

TEST(RailHelper, ExitHeadingOutOfRangeGivesEast) {
    // An unknown destination keeps the entry side and yields E, not the straight exit S.
    EXPECT_EQ(RailHelper::getFromTo(D::N, static_cast<T>(5)), FROMTO(D::N, D::E));
    EXPECT_EQ(RailHelper::getFromTo(D::N, static_cast<T>(-1)), FROMTO(D::N, D::E));
    EXPECT_EQ(RailHelper::getFromTo(static_cast<D>(8), T::STRAIGHT).to, D::E);
    EXPECT_EQ(RailHelper::getFromTo(static_cast<D>(-1), T::TURNLEFT).to, D::E);
}

TEST(RailHelper, RailTypeByDestinationAndHeading) {
    struct Case { D from; T dest; bool isShort; RAIL_TYPE type; };
    // Headings along the axes give 0-types and diagonals 1-types. The short flag only turns an
    // axis straight into S2; a diagonal straight or a ramp ignores it, and an unknown destination
    // gives S0.
    const Case cases[] = {
        {D::E, T::STRAIGHT, false, RAIL_TYPE::S0}, {D::S, T::STRAIGHT, true, RAIL_TYPE::S2},
        {D::NE, T::STRAIGHT, true, RAIL_TYPE::S1}, {D::SW, T::STRAIGHT, false, RAIL_TYPE::S1},
        {D::W, T::UP, false, RAIL_TYPE::U0},       {D::SW, T::UP, false, RAIL_TYPE::U1},
        {D::S, T::DOWN, false, RAIL_TYPE::D0},     {D::NW, T::DOWN, true, RAIL_TYPE::D1},
        {D::W, static_cast<T>(7), false, RAIL_TYPE::S0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RailHelper::getRailType(c.from, c.dest, {12.3f, 0, -4.0f}, c.isShort), c.type)
            << toInt(c.from) << "/" << toInt(c.dest);
}

TEST(RailHelper, CurveShapeByLatticeTest) {
    struct Case { D from; T dest; glm::vec3 at; RAIL_TYPE type; };
    // From (7.071, 2.929) heading NE, a 1-type right curve adds (7.929, 2.071) and lands on (15,
    // 5). A 1-type left curve would end near (9.142, 10.858), so the 0-type is kept.
    const Case cases[] = {
        // From the lattice a curve is the 0-type; its end is off the lattice.
        {D::W, T::TURNLEFT, {0, 0, 0}, RAIL_TYPE::C0_L},
        {D::W, T::TURNRIGHT, {0, 0, 0}, RAIL_TYPE::C0_R},
        {D::S, T::TURNLEFT, {5, 3.5f, 10}, RAIL_TYPE::C0_L},
        // After a 0-type left curve, turning right lands a 1-type on the lattice at (15, 5).
        {D::SW, T::TURNRIGHT, {7.071f, 0, 2.929f}, RAIL_TYPE::C1_R},
        // A second left curve from the same spot does not reach the lattice.
        {D::SW, T::TURNLEFT, {7.071f, 0, 2.929f}, RAIL_TYPE::C0_L},
        // Mirror image: after a 0-type right curve, turning left gives C1_L (ends at (15, -5)).
        {D::NW, T::TURNLEFT, {7.071f, 0, -2.929f}, RAIL_TYPE::C1_L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RailHelper::getRailType(c.from, c.dest, c.at), c.type) << toInt(c.from) << "/" << toInt(c.dest);
}
