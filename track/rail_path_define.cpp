/*
 * Turns each rail shape's Bézier curve into a table of points evenly spaced along its length. The
 * tables are all built on the first call to PathVecs and then kept, while length, interval and
 * sample count are read straight from the shape rows. RailPath finds its segment by dividing a
 * distance by the interval, so the even spacing and the row's figures must agree.
 */
#include "track/rail_path_define.h"

#include <array>
#include <vector>

namespace Velorin::Kivuto {
namespace {

// A planar Bézier curve of degree 1 to 3; (a, b) are the in-plane coordinates.
struct Curve {
    // Also tells how many control points are used: degree + 1, with later entries unread.
    int degree;
    std::array<glm::dvec2, 4> p;
    glm::dvec2 at(double t) const {
        const double u = 1.0 - t;
        switch (degree) {
            case 1: return u * p[0] + t * p[1];
            case 2: return u * u * p[0] + 2.0 * u * t * p[1] + t * t * p[2];
            default: return u * u * u * p[0] + 3.0 * u * u * t * p[1] + 3.0 * u * t * t * p[2] + t * t * t * p[3];
        }
    }
};

enum class Plane { XZ, XY };

// The samples include both ends, so samples - 1 intervals make up the length: 200 × 0.05 = 10 for
// S0.
struct Shape {
    int samples;
    float length;
    float interval;
    Curve curve;
    Plane plane;
    double mirror;  // −1 negates the out-of-line axis (right curves, descents)
};

const Shape& shape(RAIL_TYPE t) {
    using V = glm::dvec2;
    // Rows follow the values of RAIL_TYPE, which index them directly. When changing a curve,
    // update its length and interval too, as nothing derives them from the control points.
    static const std::array<Shape, kRailTypeCount> shapes = {{
        {201, 10.0f, 0.05f, {1, {V(0, 0), V(10, 0)}}, Plane::XZ, 1},
        {141, 7.071068f, 0.05050763f, {1, {V(0, 0), V(7.071068, 0)}}, Plane::XZ, 1},
        {151, 7.866283f, 0.05244189f, {2, {V(0, 0), V(4.142, 0), V(7.071, 2.929)}}, Plane::XZ, 1},
        {151, 7.866283f, 0.05244189f, {2, {V(0, 0), V(4.142, 0), V(7.071, 2.929)}}, Plane::XZ, -1},
        {161, 8.507868f, 0.05317418f, {3, {V(0, 0), V(3.666, 0), V(5.101, 2.139), V(7.071, 4.142)}}, Plane::XZ, 1},
        {161, 8.507868f, 0.05317418f, {3, {V(0, 0), V(3.666, 0), V(5.101, 2.139), V(7.071, 4.142)}}, Plane::XZ, -1},
        {401, 20.3761f, 0.05094025f, {3, {V(0, 0), V(7.5, 0), V(12.5, 3.5), V(20, 3.5)}}, Plane::XY, 1},
        {291, 14.65724f, 0.0505422f, {3, {V(0, 0), V(5, 0), V(9.142, 3.5), V(14.142, 3.5)}}, Plane::XY, 1},
        {401, 20.3761f, 0.05094025f, {3, {V(0, 0), V(7.5, 0), V(12.5, 3.5), V(20, 3.5)}}, Plane::XY, -1},
        {291, 14.65724f, 0.0505422f, {3, {V(0, 0), V(5, 0), V(9.142, 3.5), V(14.142, 3.5)}}, Plane::XY, -1},
        {101, 5.0f, 0.05f, {1, {V(0, 0), V(5, 0)}}, Plane::XZ, 1},
    }};
    // There is no range check here; the public functions pass the type through checked() first.
    return shapes[toInt(t)];
}

// C0_R thus ends at (7.071, 0, -2.929), the mirror of C0_L, and D0 at (20, -3.5, 0), below its
// start.
glm::vec3 toLocal(const Shape& s, glm::dvec2 q) {
    if (s.plane == Plane::XZ) return {float(q.x), 0.0f, float(s.mirror * q.y)};
    return {float(q.x), float(s.mirror * q.y), 0.0f};
}

// Samples a curve evenly by arc length: a dense polyline gives the cumulative length, and
// each sample's parameter is interpolated from it.
std::vector<glm::vec3> sampleEvenly(const Shape& s) {
    std::vector<glm::vec3> out;
    out.reserve(s.samples);
    if (s.curve.degree == 1) {
        // Straights are exact: sample k lies k intervals along the axis.
        for (int k = 0; k < s.samples; ++k) out.push_back({float(double(s.interval) * k), 0.0f, 0.0f});
        return out;
    }
    constexpr int kDense = 1 << 16;
    std::vector<double> cum(kDense + 1, 0.0);
    glm::dvec2 prev = s.curve.at(0.0);
    for (int i = 1; i <= kDense; ++i) {
        const glm::dvec2 cur = s.curve.at(double(i) / kDense);
        cum[i] = cum[i - 1] + glm::length(cur - prev);
        prev = cur;
    }
    const double total = cum[kDense];
    // Targets grow with k, so j carries on from the previous sample and the dense polyline is
    // walked once in total.
    int j = 0;
    for (int k = 0; k < s.samples; ++k) {
        const double target = total * k / (s.samples - 1);
        while (j < kDense - 1 && cum[j + 1] < target) ++j;
        const double span = cum[j + 1] - cum[j];
        const double f = span > 0.0 ? (target - cum[j]) / span : 0.0;
        // Chord j starts at parameter j / kDense, so a target halfway along chord 100 gives t =
        // 100.5 / 65536.
        const double t = (j + f) / kDense;
        // The last sample takes t = 1 exactly, so rounding cannot move the rail's end off its
        // final control point.
        out.push_back(toLocal(s, s.curve.at(k == s.samples - 1 ? 1.0 : t)));
    }
    return out;
}

struct Tables {
    std::array<std::vector<glm::vec3>, kRailTypeCount> vecs;
    Tables() {
        for (int i = 0; i < kRailTypeCount; ++i) vecs[i] = sampleEvenly(shape(static_cast<RAIL_TYPE>(i)));
    }
};

const Tables& tables() {
    // Built on first use and unchanged until the program exits, so the spans from PathVecs stay
    // valid that long.
    static const Tables t;
    return t;
}

// An out-of-range type is treated as S0, which keeps the array lookups below in bounds.
RAIL_TYPE checked(RAIL_TYPE t) { return isValid(t) ? t : RAIL_TYPE::S0; }

}  // namespace

std::span<const glm::vec3> RailPathDefine::PathVecs(RAIL_TYPE type) { return tables().vecs[toInt(checked(type))]; }
float RailPathDefine::length(RAIL_TYPE type) { return shape(checked(type)).length; }
float RailPathDefine::interval(RAIL_TYPE type) { return shape(checked(type)).interval; }
int RailPathDefine::sampleCount(RAIL_TYPE type) { return shape(checked(type)).samples; }

}  // namespace Velorin::Kivuto
