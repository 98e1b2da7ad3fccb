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
    Sdf shape;
    Rgba8 colour;
};

std::vector<Letter> letters() {
    const float base = -100.0f, xh = 55.0f, cap = 125.0f;  // baseline, x-height, cap height
    return {
        {[=](glm::vec2 p) {
             return std::min({seg(p, {-395, base}, {-395, cap}), seg(p, {-385, 10}, {-300, cap}),
                              seg(p, {-368, 26}, {-292, base})});
         },
         {228, 72, 66, 255}},
        {[=](glm::vec2 p) { return std::min(seg(p, {-215, base}, {-215, xh}), UiPainter::sdDisc(p, {-215, 118}, 31)); },
         {245, 150, 50, 255}},
        {[=](glm::vec2 p) { return std::min(seg(p, {-150, xh}, {-95, base}), seg(p, {-95, base}, {-40, xh})); },
         {250, 196, 50, 255}},
        {[=](glm::vec2 p) {
             return std::min({seg(p, {25, xh}, {25, -40}), seg(p, {135, xh}, {135, base}), bowl(p, {80, -40}, 55)});
         },
         {70, 185, 90, 255}},
        {[=](glm::vec2 p) {
             return std::min({seg(p, {215, 118}, {215, -45}), bowl(p, {260, -45}, 45) + (p.x > 260 ? 1e3f : 0.0f),
                              seg(p, {175, 40}, {262, 40})});
         },
         {66, 150, 232, 255}},
        {[=](glm::vec2 p) { return std::abs(glm::length(p - glm::vec2(375, -22)) - 56) - kStroke * 0.5f; },
         {160, 110, 220, 255}},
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

}  // namespace

engine::RgbaImage drawTitleLogo(LogoLayer layer) {
    UiPainter p(kLogoWidth, kLogoHeight);
    const std::vector<Letter> ls = letters();
    const Rgba8 white{255, 255, 255, 255};
    auto rimmed = [](const Sdf& s, float grow) { return [s, grow](glm::vec2 q) { return s(q) - grow; }; };
    const auto star = UiPainter::starPoints({-150, 150}, 4, 34, 9);
    if (layer == LogoLayer::Colour) {
        for (const Letter& l : ls)  // one shadow under all, so letters never shade each other
            p.fill([&](glm::vec2 q) { return l.shape(q + glm::vec2(-6, 12)) - kRim; }, {40, 44, 90, 110});
        for (const Letter& l : ls) p.fill(rimmed(l.shape, kRim), white);
        for (const Letter& l : ls) p.fillGradient(l.shape, shade(l.colour, 1.25f), shade(l.colour, 0.85f));
        // A soft light along the top of each stroke, as on the play buttons.
        for (const Letter& l : ls)
            p.fill([&](glm::vec2 q) { return std::max(l.shape(q) + 8.0f, -l.shape(q + glm::vec2(0, 24))); },
                   {255, 255, 255, 90});
        p.polygon(star, {255, 236, 120, 255});
        return p.take();
    }
    const float grow = layer == LogoLayer::White ? kRim : kRim + kGlow;
    for (const Letter& l : ls) p.fill(rimmed(l.shape, grow), white);
    p.polygon(star, white);
    engine::RgbaImage img = p.take();
    if (layer == LogoLayer::Glow) blurAlpha(img, 9);
    return img;
}

}  // namespace Velorin::Kivuto
