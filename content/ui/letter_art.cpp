/*
 * Turns a character into a small picture by way of signed distances. letterStrokes gives the
 * letter as polylines with y pointing up, letterSdf measures how far a point lies from the nearest
 * of them, and letterPicture samples that distance once per pixel and paints from the stored grid.
 * Shadow, white rim and face are cut from the same distances and painted in that order, because
 * each later fill covers part of the earlier ones.
 */
#include "content/ui/letter_art.h"

#include <algorithm>
#include <cmath>

#include "content/ui/ui_painter.h"

namespace Velorin::Kivuto {
namespace {

constexpr engine::Rgba8 kWhite{255, 255, 255, 255};
constexpr engine::Rgba8 kShadow{0, 0, 0, 70};

// Both ends are included, so 24 steps give 25 points. Going from a larger to a smaller angle runs
// clockwise: 90 to -90 passes through 0, the right-hand side, which makes the bowl of the D.
LetterStroke arc(glm::vec2 c, glm::vec2 r, float fromDeg, float toDeg, int steps = 24) {
    LetterStroke v;
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * float(i) / float(steps));
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

}  // namespace

std::vector<LetterStroke> letterStrokes(char32_t c) {
    switch (c) {
        case U'L': return {{{-24, 44}, {-24, -44}, {30, -44}}};
        case U'O': return {arc({0, 0}, {30, 42}, 0, 360, 40)};
        case U'A': return {{{-34, -44}, {0, 44}, {34, -44}}, {{-18, -10}, {18, -10}}};
        case U'D': {
            LetterStroke d{{-26, -44}, {-26, 44}, {-6, 44}};
            for (const glm::vec2& p : arc({-6, 0}, {34, 44}, 90, -90)) d.push_back(p);
            d.push_back({-26, -44});
            return {d};
        }
        case U'I': return {{{0, 44}, {0, -44}}, {{-16, 44}, {16, 44}}, {{-16, -44}, {16, -44}}};
        case U'N': return {{{-28, -44}, {-28, 44}, {28, -44}, {28, 44}}};
        case U'G': {
            // The arc stops at 360 degrees, at (32, 0), so the point added next draws the bar
            // inwards to x 6.
            LetterStroke g = arc({0, 0}, {32, 44}, 45, 360, 32);
            g.push_back({6, 0});
            return {g};
        }
        case U'E': return {{{28, 44}, {-26, 44}, {-26, -44}, {28, -44}}, {{-26, 0}, {20, 0}}};
        case U'T': return {{{-34, 44}, {34, 44}}, {{0, 44}, {0, -44}}};
        case U'W': return {{{-36, 44}, {-18, -44}, {0, 20}, {18, -44}, {36, 44}}};
        case U'!': return {{{0, 44}, {0, -12}}};
        // ke with its two voicing ticks at the upper right
        case U'ゲ':
            return {{{-10, 44}, {-32, 4}},
                    {{-20, 20}, {26, 20}},
                    {{8, 20}, {4, -12}, {-18, -44}},
                    {{24, 44}, {28, 34}},
                    {{36, 42}, {40, 32}}};
        // the small tsu sits low, the size of a lower-case letter
        case U'ッ':
            return {{{-26, 0}, {-20, -16}}, {{-6, 2}, {-1, -12}}, {{22, 4}, {14, -22}, {-12, -42}}};
        case U'ト': return {{{-12, 44}, {-12, -44}}, {{-12, 12}, {24, -6}}};
        default: return {};
    }
}

float letterSdf(glm::vec2 p, char32_t c, const std::vector<LetterStroke>& strokes, glm::vec2 at, float scale,
                float width) {
    // Measure in the letter's own units, then scale the result back to pixels: at scale 0.95 a
    // width of 20 comes out 19 pixels wide.
    const glm::vec2 q = (p - at) / scale;
    // A letter without strokes keeps this huge distance, so nothing of it is painted.
    float d = 1e9f;
    for (const LetterStroke& line : strokes)
        for (std::size_t i = 1; i < line.size(); ++i) d = std::min(d, UiPainter::sdSegment(q, line[i - 1], line[i], width));
    if (c == U'!') d = std::min(d, UiPainter::sdDisc(q, {0, -38}, width * 0.55f));
    return d * scale;
}

engine::RgbaImage letterPicture(char32_t c, engine::Rgba8 face) {
    constexpr int w = 120, h = 132;
    UiPainter p(w, h);
    // The box, the stroke, the rim and the shadow all fit inside the picture.
    const float scale = 0.95f, width = 20.0f, rim = 7.0f;
    // Downwards the parts add up to 44 * 0.95 + 9.5 for half a stroke + 7 of rim + 5 of drop =
    // 63.3, inside the half height of 66.
    constexpr int drop = 5;  // the shadow: the same shape this many pixels lower
    const std::vector<LetterStroke> strokes = letterStrokes(c);
    // The letter's distance at every pixel centre, worked out once for the three fills; the
    // shadow reads the rows above the picture too.
    std::vector<float> field(static_cast<std::size_t>(w) * (h + drop));
    for (int y = -drop; y < h; ++y)
        for (int x = 0; x < w; ++x)
            field[static_cast<std::size_t>(y + drop) * w + x] =
                letterSdf({x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f)}, c, strokes, {0, 0}, scale, width);
    // Maps a centred point back to its cell in the grid. The floor matters above the picture: q.y
    // = 70.5 gives 66 - 70.5 = -4.5, which must become row -5, while a plain cast would give -4.
    auto sdf = [&](glm::vec2 q) {
        const int x = static_cast<int>(std::floor(q.x + w * 0.5f)), y = static_cast<int>(std::floor(h * 0.5f - q.y));
        if (x < 0 || x >= w || y < -drop || y >= h) return 1e9f;
        return field[static_cast<std::size_t>(y + drop) * w + x];
    };
    // Looking up the point 5 pixels higher moves the shape 5 lower, and taking the rim off the
    // distance grows it by 7 pixels all round.
    p.fill([&](glm::vec2 q) { return sdf(q + glm::vec2(0, drop)) - rim; }, kShadow);
    p.fill([&](glm::vec2 q) { return sdf(q) - rim; }, kWhite);
    p.fillGradient(sdf, shade(face, 1.25f), shade(face, 0.85f));
    return p.take();
}

}  // namespace Velorin::Kivuto
