/*
 * Turns signed distance functions into blended pixels. The shape methods work out a bounding box
 * and pass a distance lambda to fillWithin, while fill and fillGradient cover the whole clip; both
 * ways end in fillArea, which samples the distance at pixel centres and hands the coverage to
 * blend. Later shapes lie over earlier ones, so the order of calls is the order of layers. The
 * clip box is shared state that stays in force until it is replaced or cleared.
 */
#include "content/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

namespace Velorin::Kivuto {

UiPainter::UiPainter(int width, int height) : image_(width, height, {0, 0, 0, 0}) {}

// Up to 1 the factor scales towards black; above 1 the part over 1 is the share of the way to
// white, so 100 at 1.25 gives 100 + 155 * 0.25 = 138. Alpha is kept.
engine::Rgba8 shade(engine::Rgba8 c, float factor) {
    auto ch = [&](int v) {
        const float f = factor <= 1.0f ? v * factor : v + (255 - v) * (factor - 1.0f);
        return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Source-over with straight (not premultiplied) alpha. The early return keeps `oa` above zero for
// the division in `mix`. White at half coverage on an empty pixel stays 255 in colour and gets
// alpha 128, so edges don't darken.
void UiPainter::blend(int x, int y, engine::Rgba8 c, float coverage) {
    const float a = coverage * c.a / 255.0f;
    if (a <= 0.0f) return;
    const engine::Rgba8 d = image_.at(x, y);
    const float da = d.a / 255.0f;
    const float oa = a + da * (1.0f - a);
    auto mix = [&](int s, int t) {
        return static_cast<std::uint8_t>(std::clamp((s * a + t * da * (1.0f - a)) / oa, 0.0f, 255.0f));
    };
    image_.set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)});
}

void UiPainter::fill(const Sdf& sdf, engine::Rgba8 colour) { fillGradient(sdf, colour, colour); }

// Replaces the earlier box rather than narrowing it. Rows run down while y runs up, so hi.y gives
// the first row and lo.y the last. Clamping to the picture keeps fillArea's pixel access in range.
void UiPainter::setClip(glm::vec2 lo, glm::vec2 hi) {
    const int w = image_.width(), h = image_.height();
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x + w * 0.5f)), 0, w);
    const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x + w * 0.5f)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::floor(h * 0.5f - hi.y)), 0, h);
    const int y1 = std::clamp(static_cast<int>(std::ceil(h * 0.5f - lo.y)), 0, h);
    clip_ = {x0, x1, y0, y1};
    clipped_ = true;
}

void UiPainter::clearClip() { clipped_ = false; }

void UiPainter::fillGradient(const Sdf& sdf, engine::Rgba8 top, engine::Rgba8 bottom) {
    const int w = image_.width(), h = image_.height();
    fillArea(clipped_ ? clip_ : glm::ivec4(0, w, 0, h), sdf, top, bottom);
}

void UiPainter::fillWithin(glm::vec2 lo, glm::vec2 hi, const Sdf& sdf, engine::Rgba8 colour) {
    // A pixel whose centre lies over half a pixel outside the shape gets nothing, so one
    // pixel round the shape's box is all that can change.
    const int w = image_.width(), h = image_.height();
    glm::ivec4 area = clipped_ ? clip_ : glm::ivec4(0, w, 0, h);
    // Clamped while still a float, because converting a float too large for an int is undefined.
    // If the box misses the clip, start passes end and the loops in fillArea don't run.
    area.x = std::max(area.x, static_cast<int>(std::clamp(std::floor(lo.x - 1.0f + w * 0.5f), 0.0f, float(w))));
    area.y = std::min(area.y, static_cast<int>(std::clamp(std::ceil(hi.x + 1.0f + w * 0.5f), 0.0f, float(w))));
    area.z = std::max(area.z, static_cast<int>(std::clamp(std::floor(h * 0.5f - hi.y - 1.0f), 0.0f, float(h))));
    area.w = std::min(area.w, static_cast<int>(std::clamp(std::ceil(h * 0.5f - lo.y + 1.0f), 0.0f, float(h))));
    fillArea(area, sdf, colour, colour);
}

void UiPainter::fillArea(glm::ivec4 area, const Sdf& sdf, engine::Rgba8 top, engine::Rgba8 bottom) {
    const int w = image_.width(), h = image_.height();
    for (int y = area.z; y < area.w; ++y) {
        // The blend runs over the picture's full height, not the shape's, so a small shape shows
        // only a slice of it.
        const float t = h > 1 ? 1.0f - float(y) / float(h - 1) : 0.0f;  // rows run top-down
        const engine::Rgba8 c = glm::mix(glm::vec4(bottom), glm::vec4(top), t);
        for (int x = area.x; x < area.y; ++x) {
            const glm::vec2 p(x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f));
            // A centre on the outline gets half coverage, one half a pixel inside gets all of it.
            const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            if (cover > 0.0f) blend(x, y, c, cover);
        }
    }
}

float UiPainter::sdDisc(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// `half` includes the rounding: the box is shrunk by `radius` and the distance then grown back by
// it. With half {10, 10} and radius 4 the sharp corner (10, 10) lies 5.66 - 4 = 1.66 outside.
float UiPainter::sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float UiPainter::sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The nearest point's place along the segment, held to its ends, which makes the caps round.
    // The lower limit on the divisor turns a segment of no length into a disc.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width * 0.5f;
}

float UiPainter::sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge crossed at the point's height on one side of it flips the sign, so either
        // winding works. One end counts and the other doesn't, so a shared corner isn't counted
        // twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<glm::vec2> UiPainter::starPoints(glm::vec2 c, int points, float outer, float inner, float turn) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts a quarter turn round, which is straight up, and alternates tips and notches: 4
        // points give 8 corners, 45 degrees apart.
        const float a = 1.5707963f + turn + 3.14159265f * float(i) / float(points);
        const float r = (i % 2) ? inner : outer;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

void UiPainter::disc(glm::vec2 c, float r, engine::Rgba8 colour) {
    fillWithin(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return sdDisc(p, c, r); }, colour);
}
void UiPainter::ring(glm::vec2 c, float r, float width, engine::Rgba8 colour) {
    const float reach = std::abs(r) + std::abs(width) * 0.5f;
    // `r` is the middle of the band: r 50 and width 10 cover 45 to 55.
    fillWithin(c - glm::vec2(reach), c + glm::vec2(reach), [=](glm::vec2 p) { return std::abs(sdDisc(p, c, r)) - width * 0.5f; },
               colour);
}
void UiPainter::box(glm::vec2 c, glm::vec2 half, float radius, engine::Rgba8 colour) {
    const glm::vec2 reach = glm::abs(half);
    fillWithin(c - reach, c + reach, [=](glm::vec2 p) { return sdBox(p, c, half, radius); }, colour);
}
void UiPainter::stroke(glm::vec2 a, glm::vec2 b, float width, engine::Rgba8 colour) {
    const glm::vec2 reach(width * 0.5f);
    fillWithin(glm::min(a, b) - reach, glm::max(a, b) + reach, [=](glm::vec2 p) { return sdSegment(p, a, b, width); }, colour);
}
void UiPainter::polygon(const std::vector<glm::vec2>& points, engine::Rgba8 colour) {
    if (points.size() < 3) return;
    glm::vec2 lo = points[0], hi = points[0];
    for (const glm::vec2& v : points) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    fillWithin(lo, hi, [&](glm::vec2 p) { return sdPolygon(p, points); }, colour);
}

void UiPainter::buttonFace(engine::Rgba8 face, float radius) {
    // The face drawn next is smaller and sits higher, leaving about 0.03 of the radius visible at
    // the top and 0.17 at the bottom.
    disc({0, -radius * 0.05f}, radius, shade(face, 0.6f));  // rim and drop shadow below
    fillGradient([=](glm::vec2 p) { return sdDisc(p, {0, radius * 0.02f}, radius * 0.9f); }, shade(face, 1.25f),
                 shade(face, 0.9f));
    // A soft light near the top edge, as on a plastic toy.
    fill([=](glm::vec2 p) { return sdBox(p, {0, radius * 0.55f}, {radius * 0.45f, radius * 0.12f}, radius * 0.12f); },
         {255, 255, 255, 70});
}

}  // namespace Velorin::Kivuto
