// The logo: "Kivuto" in fat rounded letters, one toy colour each, with a white rim and a
// drop shadow, a little star over the i. The white layer is the same outline in white (the
// flash), the glow a blurred, wider white outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/title_art.h"
#include "content/ui/ui_painter.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;
using Sdf = UiPainter::Sdf;

constexpr float kStroke = 52.0f;  // letter stroke width, pixels
constexpr float kRim = 14.0f;     // white rim around each letter
constexpr float kGlow = 30.0f;    // extra width of the glow before blurring

float seg(glm::vec2 p, glm::vec2 a, glm::vec2 b) { return UiPainter::sdSegment(p, a, b, kStroke); }

// The lower half of a ring (a "u" bowl), open at the top.
float bowl(glm::vec2 p, glm::vec2 c, float r) {
    if (p.y > c.y) return std::min(glm::length(p - (c + glm::vec2(-r, 0))), glm::length(p - (c + glm::vec2(r, 0)))) - kStroke * 0.5f;
    return std::abs(glm::length(p - c) - r) - kStroke * 0.5f;
}

struct Letter {
    Sdf exact;
    Rgba8 colour;
    glm::vec2 lo, hi;  // the box its strokes' middles lie in

    // Far from the letter the box's distance stands in: only distances near the letter
    // change a pixel, and most pixels lie far from most letters.
    float shape(glm::vec2 p) const {
        const glm::vec2 out = glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f));
        const float boxDistance = glm::length(out) - kStroke * 0.5f;
        return boxDistance > kFar ? boxDistance : exact(p);
    }
    static constexpr float kFar = 90.0f;
};

std::vector<Letter> letters() {
    const float base = -100.0f, xh = 55.0f, cap = 125.0f;  // baseline, x-height, cap height
    return {
        {[=](glm::vec2 p) {
             return std::min({seg(p, {-395, base}, {-395, cap}), seg(p, {-385, 10}, {-300, cap}),
                              seg(p, {-368, 26}, {-292, base})});
         },
         {228, 72, 66, 255},
         {-395, base},
         {-292, cap}},
        {[=](glm::vec2 p) { return std::min(seg(p, {-215, base}, {-215, xh}), UiPainter::sdDisc(p, {-215, 118}, 31)); },
         {245, 150, 50, 255},
         {-220, base},
         {-210, 123}},
        {[=](glm::vec2 p) { return std::min(seg(p, {-150, xh}, {-95, base}), seg(p, {-95, base}, {-40, xh})); },
         {250, 196, 50, 255},
         {-150, base},
         {-40, xh}},
        {[=](glm::vec2 p) {
             return std::min({seg(p, {25, xh}, {25, -40}), seg(p, {135, xh}, {135, base}), bowl(p, {80, -40}, 55)});
         },
         {70, 185, 90, 255},
         {25, base},
         {135, xh}},
        {[=](glm::vec2 p) {
             return std::min({seg(p, {215, 118}, {215, -45}), bowl(p, {260, -45}, 45) + (p.x > 260 ? 1e3f : 0.0f),
                              seg(p, {175, 40}, {262, 40})});
         },
         {66, 150, 232, 255},
         {175, -90},
         {262, 118}},
        {[=](glm::vec2 p) { return std::abs(glm::length(p - glm::vec2(375, -22)) - 56) - kStroke * 0.5f; },
         {160, 110, 220, 255},
         {319, -78},
         {431, 34}},
    };
}

// Spreads the alpha over `radius` pixels, three box passes each way (close to a Gaussian).
void blurAlpha(engine::RgbaImage& img, int radius) {
    const int w = img.width(), h = img.height();
    std::vector<float> a(static_cast<std::size_t>(w) * h), t(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = img.at(x, y).a;
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                const int x = horizontal ? i : l, y = horizontal ? l : i;
                return src[static_cast<std::size_t>(y) * w + x];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(std::clamp(i, 0, n - 1));
            for (int i = 0; i < n; ++i) {
                const int x = horizontal ? i : l, y = horizontal ? l : i;
                dst[static_cast<std::size_t>(y) * w + x] = sum / float(2 * radius + 1);
                sum += at(std::min(i + radius + 1, n - 1)) - at(std::max(i - radius, 0));
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(a, t, true);
        pass(t, a, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::clamp(a[static_cast<std::size_t>(y) * w + x], 0.0f, 255.0f))});
}

// The letters' union as distances at every pixel centre, worked out once per picture: the
// shared shapes (shadow, rim, light, flash, glow) read it instead of asking every letter.
class UnionField {
public:
    // Only pixels within `margin` of the letters' boxes count; the rest lie far away.
    UnionField(const std::vector<Letter>& ls, int w, int h, float margin)
        : w_(w), h_(h), d_(static_cast<std::size_t>(w) * h, 1e9f) {
        lo_ = glm::vec2(1e9f);
        hi_ = glm::vec2(-1e9f);
        for (const Letter& l : ls) {
            lo_ = glm::min(lo_, l.lo - glm::vec2(margin));
            hi_ = glm::max(hi_, l.hi + glm::vec2(margin));
        }
        const int x0 = std::max(0, static_cast<int>(lo_.x + w * 0.5f)), x1 = std::min(w, static_cast<int>(hi_.x + w * 0.5f) + 1);
        const int y0 = std::max(0, static_cast<int>(h * 0.5f - hi_.y)), y1 = std::min(h, static_cast<int>(h * 0.5f - lo_.y) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p(x + 0.5f - w * 0.5f, h * 0.5f - (y + 0.5f));
                float d = 1e9f;
                for (const Letter& l : ls) d = std::min(d, l.shape(p));
                d_[static_cast<std::size_t>(y) * w + x] = d;
            }
    }
    // At a pixel centre the painter asks about (any point, rounded to its pixel).
    float at(glm::vec2 p) const {
        const int x = static_cast<int>(std::floor(p.x + w_ * 0.5f)), y = static_cast<int>(std::floor(h_ * 0.5f - p.y));
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 1e9f;
        return d_[static_cast<std::size_t>(y) * w_ + x];
    }
    Sdf grown(float grow, glm::vec2 shift = {0, 0}) const {
        return [this, grow, shift](glm::vec2 q) { return at(q + shift) - grow; };
    }
    glm::vec2 lo() const { return lo_; }
    glm::vec2 hi() const { return hi_; }

private:
    int w_, h_;
    glm::vec2 lo_, hi_;
    std::vector<float> d_;
};

}  // namespace

std::array<engine::RgbaImage, 3> drawTitleLogo() {
    const std::vector<Letter> ls = letters();
    // Everything drawn reaches at most this far from a letter's strokes (the glow before its blur).
    const float reach = kStroke * 0.5f + kRim + kGlow + 24.0f;
    const UnionField all(ls, kLogoWidth, kLogoHeight, reach);
    const Rgba8 white{255, 255, 255, 255};
    const auto star = UiPainter::starPoints({-150, 150}, 4, 34, 9);
    std::array<engine::RgbaImage, 3> layers;
    {
        UiPainter p(kLogoWidth, kLogoHeight);
        p.setClip(all.lo(), all.hi());
        p.fill(all.grown(kRim, {-6, 12}), {40, 44, 90, 110});  // one shadow under all: letters never shade each other
        p.fill(all.grown(kRim), white);
        for (const Letter& l : ls) {
            p.setClip(l.lo - glm::vec2(kStroke), l.hi + glm::vec2(kStroke));
            p.fillGradient([&l](glm::vec2 q) { return l.shape(q); }, shade(l.colour, 1.25f), shade(l.colour, 0.85f));
        }
        p.setClip(all.lo(), all.hi());
        // A soft light along the top of each stroke, as on the play buttons.
        const Sdf inside = all.grown(-8.0f), above = all.grown(0.0f, {0, 24});
        p.fill([&](glm::vec2 q) { return std::max(inside(q), -above(q)); }, {255, 255, 255, 90});
        p.clearClip();
        p.polygon(star, {255, 236, 120, 255});
        layers[static_cast<int>(LogoLayer::Colour)] = p.take();
    }
    for (const LogoLayer layer : {LogoLayer::White, LogoLayer::Glow}) {
        UiPainter p(kLogoWidth, kLogoHeight);
        p.setClip(all.lo(), all.hi());
        p.fill(all.grown(layer == LogoLayer::White ? kRim : kRim + kGlow), white);
        p.clearClip();
        p.polygon(star, white);
        engine::RgbaImage img = p.take();
        if (layer == LogoLayer::Glow) blurAlpha(img, 9);
        layers[static_cast<int>(layer)] = std::move(img);
    }
    return layers;
}

}  // namespace Velorin::Kivuto
