/*
 * Tests the sampled centre lines of every rail shape, first as raw tables and then through the
 * lookup on placed rails. Each table starts at the origin heading along +x with left as +z, and
 * its samples lie one interval apart. The lookup divides a distance by that interval to pick a
 * segment, adds the remainder along it, and turns the result into the rail's heading and place.
 * The later tests build their rails in a TrackScene, which must outlive the pointers it hands out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "track/rail_helper.h"
#include "track/rail_path_define.h"
#include "track_fixture.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::expectNear;
using Velorin::Kivuto::testing::TrackScene;
using R = RAIL_TYPE;

namespace {
// The end is in the shape's own frame, before any turning or placing.
struct TableRow { R type; int samples; float length; float interval; glm::vec3 end; };
// The interval is the length over the number of segments, one fewer than the samples: S0 has 10 /
// 200 = 0.05. Left and right curves, and up and down ramps, share lengths because they are mirror
// images.
const TableRow kRows[] = {
    {R::S0, 201, 10.0f, 0.05f, {10, 0, 0}},
    {R::S1, 141, 7.071068f, 0.05050763f, {7.071068f, 0, 0}},
    {R::C0_L, 151, 7.866283f, 0.05244189f, {7.071f, 0, 2.929f}},
    {R::C0_R, 151, 7.866283f, 0.05244189f, {7.071f, 0, -2.929f}},
    {R::C1_L, 161, 8.507868f, 0.05317418f, {7.071f, 0, 4.142f}},
    {R::C1_R, 161, 8.507868f, 0.05317418f, {7.071f, 0, -4.142f}},
    {R::U0, 401, 20.3761f, 0.05094025f, {20, 3.5f, 0}},
    {R::U1, 291, 14.65724f, 0.0505422f, {14.142f, 3.5f, 0}},
    {R::D0, 401, 20.3761f, 0.05094025f, {20, -3.5f, 0}},
    {R::D1, 291, 14.65724f, 0.0505422f, {14.142f, -3.5f, 0}},
    {R::S2, 101, 5.0f, 0.05f, {5, 0, 0}},
};
// Leaves room for expected values that are rounded to three or four decimals.
constexpr float kTol = 0.002f;

float polylineLength(std::span<const glm::vec3> p) {
    // Summed in double so that rounding does not build up over as many as 400 short chords.
    double sum = 0;
    for (std::size_t i = 1; i < p.size(); ++i) sum += glm::length(p[i] - p[i - 1]);
    return float(sum);
}
}  // namespace

TEST(RailPathDefine, TablesMatchCountsLengthsAndEnds) {
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(railTypeName(row.type)));
        const auto pts = RailPathDefine::PathVecs(row.type);
        // Fatal, because front() and back() below need a table that is not empty.
        ASSERT_EQ(int(pts.size()), row.samples);
        EXPECT_FLOAT_EQ(RailPathDefine::length(row.type), row.length);
        EXPECT_FLOAT_EQ(RailPathDefine::interval(row.type), row.interval);
        EXPECT_NEAR(row.interval * (row.samples - 1), row.length, 1e-4f);
        expectNear(pts.front(), {0, 0, 0}, 1e-6f);
        expectNear(pts.back(), row.end, kTol);
        // Evenly spaced along the curve: every chord is one interval, and together they
        // make the stated length.
        EXPECT_NEAR(polylineLength(pts), row.length, kTol);
        // A right total could hide uneven samples, which would make a body's speed change along
        // the rail, so each chord is checked by itself.
        for (std::size_t k = 1; k < pts.size(); ++k)
            ASSERT_NEAR(glm::length(pts[k] - pts[k - 1]), row.interval, 2e-4f) << "segment " << k;
    }
}

TEST(RailPathDefine, StraightSamplesAreExactAndCurvesHitTellingSamples) {
    const auto s0 = RailPathDefine::PathVecs(R::S0);
    // Exact equality works because the expected value is the same float product; adding 0.05 up 37
    // times could drift.
    EXPECT_EQ(s0[37], glm::vec3(0.05f * 37, 0, 0));
    EXPECT_FLOAT_EQ(RailPathDefine::PathVecs(R::S1)[100].x, 0.05050763f * 100);
    struct Tell { R type; int k; glm::vec3 p; };
    // Samples from inside the curves and ramps, as a wrong bend could still have the right ends.
    // The middle sample of U0 sits at exactly half the climb, 1.75 of 3.5.
    const Tell tells[] = {
        {R::C0_L, 37, {1.931f, 0, 0.171f}},   {R::C0_L, 75, {3.8388f, 0, 0.7323f}},
        {R::C1_L, 40, {2.1013f, 0, 0.2794f}}, {R::C1_L, 80, {4.0071f, 0, 1.2018f}},
        {R::U0, 100, {5.0601f, 0.5125f, 0}},  {R::U0, 200, {10.0f, 1.75f, 0}},
        {R::U1, 72, {3.5874f, 0.5389f, 0}},   {R::U1, 145, {7.071f, 1.75f, 0}},
        // Mirrors negate the out-of-line axis.
        {R::C0_R, 75, {3.8388f, 0, -0.7323f}}, {R::D0, 100, {5.0601f, -0.5125f, 0}},
    };
    for (const auto& t : tells) {
        SCOPED_TRACE(std::string(railTypeName(t.type)) + " #" + std::to_string(t.k));
        expectNear(RailPathDefine::PathVecs(t.type)[t.k], t.p, kTol);
    }
}

TEST(RailPathDefine, CurvesTurnByFortyFiveDegrees) {
    for (R t : {R::C0_L, R::C1_L}) {
        const auto p = RailPathDefine::PathVecs(t);
        // The last chord stands in for the exit tangent. It gives the heading over a whole step
        // and not at its end, hence the tolerance, which is wider for C1_L.
        const glm::vec3 d = p[p.size() - 1] - p[p.size() - 2];
        const float deg = std::atan2(d.z, d.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(deg, 45.0f, t == R::C0_L ? 0.6f : 1.0f) << railTypeName(t);
    }
}

// Lookups on rails built through the builder: turned to their heading and placed.
TEST(RailPath, LookupAtStartMidSegmentAndNearEnd) {
    TrackScene scene;
    // from is the side the rail is entered by, so a case with from S runs towards N, which is +z.
    struct Case {
        const char* what;
        glm::vec3 start;
        DIRECTION from;
        DESTINATION dest;
        float s;
        glm::vec3 pos;
        glm::vec3 dir;  // expected unit direction
    };
    const float h = std::sqrt(0.5f);
    // Between them the cases cover axis and diagonal headings, a raised start, both curve hands
    // and a ramp. The near-end distances stay just under the length so that the lookup remains
    // inside the last segment.
    const Case cases[] = {
        {"S0 start, heading N", {5, 0, 5}, DIRECTION::S, DESTINATION::STRAIGHT, 0.0f, {5, 0, 5}, {0, 0, 1}},
        {"S0 segment 149", {0, 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT, 7.49f, {7.49f, 0, 0}, {1, 0, 0}},
        {"S0 heading W mid", {20, 3.5f, 0}, DIRECTION::E, DESTINATION::STRAIGHT, 2.5f, {17.5f, 3.5f, 0}, {-1, 0, 0}},
        {"U0 half way", {0, 0, 0}, DIRECTION::W, DESTINATION::UP, 20.3761f / 2, {10, 1.75f, 0}, {0.9635f, 0.2676f, 0}},
        {"C0_L near end", {0, 0, 0}, DIRECTION::W, DESTINATION::TURNLEFT, 7.866283f - 1e-4f, {7.071f, 0, 2.929f}, {h, 0, h}},
        {"C0_R heading N near end", {0, 0, 0}, DIRECTION::S, DESTINATION::TURNRIGHT, 7.8662f, {2.929f, 0, 7.071f}, {h, 0, h}},
        {"S1 heading NE start", {10, 0, 10}, DIRECTION::SW, DESTINATION::STRAIGHT, 0.0f, {10, 0, 10}, {h, 0, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rail* rail = scene.rail(c.start, c.from, c.dest);
        ASSERT_NE(rail, nullptr);
        const PathPoint p = rail->railPath->getPoint(c.s);
        expectNear(p.position, c.pos, 0.01f);
        // The returned direction is the segment vector, one interval long, so it is normalised
        // before the angle is taken.
        const glm::vec3 dir = glm::normalize(p.direction);
        // Accepts a heading within half a degree.
        EXPECT_GT(glm::dot(dir, glm::normalize(c.dir)), std::cos(0.5f * 3.14159265f / 180.0f));
    }
}

TEST(RailPath, SegmentIndexIsTruncatedAndClampedWithRemainder) {
    TrackScene scene;
    Rail* rail = scene.rail({0, 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT);
    const RailPath& path = *rail->railPath;
    // Segment 149 plus the remainder: the point is 7.49 along and the segment is one interval long.
    const PathPoint mid = path.getLocalPoint(7.49f);
    // 7.49 / 0.05 is 149.8, so segment 149 starts at 7.45 and the remainder adds 0.04.
    EXPECT_NEAR(mid.position.x, 7.49f, 1e-4f);
    EXPECT_NEAR(glm::length(mid.direction), 0.05f, 1e-6f);
    // Where s / d rounds up to a whole number the point stays at s, not one sample further.
    for (float s : {2.5f, 0.15f, 4.35f, 9.95f})
        EXPECT_NEAR(path.getLocalPoint(s).position.x, s, 1e-4f) << s;
    // At and past the length the last segment is used with the remainder of whole intervals,
    // exactly as the lookup is defined; nothing reads past the table.
    const PathPoint atEnd = path.getLocalPoint(10.0f);
    // A full-length segment shows that the index was held at the last segment, 199, and did not
    // move on to 200, which has no sample after it.
    EXPECT_NEAR(glm::length(atEnd.direction), 0.05f, 1e-6f);
    // The remainder at the full length may round to nearly a whole interval, so the point is only
    // bound to within one interval of the end.
    EXPECT_LE(atEnd.position.x, 10.0f + 0.05f);
    // Negative or NaN distances stay on the first segment instead of reading before the table.
    EXPECT_NEAR(path.getLocalPoint(-3.0f).position.x, std::fmod(-3.0f, 0.05f), 1e-5f);
    // With NaN there is no position to compare, so the segment's length shows that a real one was
    // used.
    EXPECT_NEAR(glm::length(path.getLocalPoint(std::nanf("")).direction), 0.05f, 1e-6f);
}

TEST(RailPath, TwoZeroTypeLeftCurvesLandBackOnTheLattice) {
    TrackScene scene;
    Rail* first = scene.rail({0, 0, 0}, DIRECTION::W, DESTINATION::TURNLEFT);
    ASSERT_EQ(first->railType, R::C0_L);
    // Just short of the full length, where the lookup still gives the end of the curve.
    const glm::vec3 mid = first->railPath->getPoint(first->railPath->length() - 1e-4f).position;
    // The next rail is entered from the side opposite to the first one's exit: leaving towards NE
    // means entering from SW.
    Rail* second = scene.rail(mid, RailHelper::getInverseDirection(first->fromto.to), DESTINATION::TURNLEFT);
    ASSERT_EQ(second->railType, R::C0_L);
    EXPECT_EQ(second->fromto.to, DIRECTION::N);
    const PathPoint end = second->railPath->getPoint(second->railPath->length() - 1e-4f);
    // The first curve ends at (7.071, 2.929). The second, turned by 45 degrees, adds (2.929,
    // 7.071), which makes (10, 10).
    expectNear(end.position, {10, 0, 10}, 0.01f);
}

TEST(RailPath, ReferencesAreTakenWhenThePathStarts) {
    TrackScene scene;
    Rail* rail = scene.rail({0, 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT);
    RailPath* path = rail->railPath.get();
    // The cached references are checked only after a frame has run, as the path takes them when it
    // starts and not when it is built.
    scene.world.frame(1 / 60.f);
    EXPECT_EQ(path->cachedRail.get(), rail);
    // The cached transform belongs to the path's own object, not to the rail's.
    EXPECT_EQ(path->cachedTransform.get(), rail->railPathGO.get());
    EXPECT_EQ(path->railTypeI(), 0);
}
