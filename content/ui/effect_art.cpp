/*
 * Draws the sparkles, stars, letters and new badge of the effects and packs them into one atlas.
 * Building the atlas hands draw to a shared helper, and draw picks the painter for a sprite.
 * Shapes are given as polygons or as distance functions, negative inside and positive outside,
 * measured in pixels from the picture's centre with y up. Later fills lie over earlier ones, so
 * each picture is painted from back to front.
 */
#include "content/ui/effect_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/art_atlas.h"
#include "content/ui/art_palette.h"
#include "content/ui/letter_art.h"
#include "content/ui/ui_painter.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;
using namespace art_palette;

constexpr Rgba8 kShadow{0, 0, 0, 70};
constexpr Rgba8 kGold{255, 200, 50, 255};

// The names stand in the order of EffectSprite, by which they are looked up. The assert notices a
// missing name but not two that are swapped.
const char* const kNames[] = {
    "Flare", "Glow",  "Glitter", "Get_G", "Get_E",    "Get_T",    "Get_Bang", "Load_L",   "Load_O",    "Load_A",
    "Load_D", "Load_I", "Load_N", "Load_G", "NewBadge", "NewWhite", "NewLight", "Star", "StarEcho", "StarShoot",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(EffectSprite::Count));

// --- sparkles and stars -----------------------------------------------------------

// A soft blob: full inside `inner`, fading to nothing at `outer`.
float softDisc(glm::vec2 p, float inner, float outer) {
    // Gives -0.5 at inner, 0 halfway and 0.5 at outer, which stretches the fill's narrow soft edge
    // over the whole span. With 4 and 40 the middle is 22 and the width 36, so a point at 4 gives
    // -18 / 36 = -0.5. The lower limit of 1 prevents a division by zero when both radii are equal.
    return (glm::length(p) - 0.5f * (inner + outer)) / std::max(1.0f, outer - inner);
}

engine::RgbaImage flare() {
    UiPainter p(128);
    // A thin four-pointed flash with a soft halo and a bright core.
    p.fill([](glm::vec2 q) { return softDisc(q, 4, 40); }, {255, 250, 210, 120});
    p.polygon(UiPainter::starPoints({0, 0}, 4, 62, 7), {255, 214, 90, 235});
    // Shorter and thinner than the star beneath, so gold stays visible around the white and at the
    // tips.
    p.polygon(UiPainter::starPoints({0, 0}, 4, 40, 4), kWhite);
    p.fill([](glm::vec2 q) { return softDisc(q, 3, 14); }, kWhite);
    return p.take();
}

engine::RgbaImage glow() {
    UiPainter p(128);
    p.fill([](glm::vec2 q) { return softDisc(q, 8, 62); }, {255, 226, 120, 150});
    // A soft ring: strongest at radius 44, fading to nothing 10 pixels to either side, at 34 and
    // 54.
    p.fill([](glm::vec2 q) { return std::abs(glm::length(q) - 44.0f) / 10.0f - 0.5f; }, {255, 255, 255, 150});
    p.fill([](glm::vec2 q) { return softDisc(q, 6, 26); }, kWhite);
    return p.take();
}

engine::RgbaImage glitter() {
    // White, so the particles take their colour from the emitter.
    UiPainter p(32);
    p.fill([](glm::vec2 q) { return softDisc(q, 2, 14); }, {255, 255, 255, 110});
    p.polygon(UiPainter::starPoints({0, 0}, 4, 15, 3.5f), kWhite);
    return p.take();
}

engine::RgbaImage star(int size, Rgba8 face, bool rim) {
    UiPainter p(size);
    const float r = size * 0.47f;
    if (rim) {
        // The shadow is the rim's star moved 3 pixels down, so it shows only below the white
        // edges.
        p.polygon(UiPainter::starPoints({0, -3}, 5, r, r * 0.5f), kShadow);
        p.polygon(UiPainter::starPoints({0, 0}, 5, r, r * 0.5f), kWhite);
    }
    // With a rim the face shrinks to leave white around it: at size 128 the rim's tips reach about
    // 60 pixels and the face's 48. Without one the face takes the whole radius. The shine is
    // measured from face_r, so it keeps its place on the arm in both cases.
    const float face_r = rim ? r * 0.8f : r;
    const auto pts = UiPainter::starPoints({0, 0}, 5, face_r, face_r * 0.48f);
    p.fillGradient([&](glm::vec2 q) { return UiPainter::sdPolygon(q, pts); }, shade(face, 1.3f), shade(face, 0.85f));
    // A shine on the upper left arm.
    p.fill([=](glm::vec2 q) { return UiPainter::sdSegment(q, {-face_r * 0.35f, face_r * 0.25f}, {-face_r * 0.1f, face_r * 0.5f}, face_r * 0.12f); },
           {255, 255, 255, 170});
    return p.take();
}

engine::RgbaImage starEcho() {
    // The outline that spreads from a landing star: a white star ring.
    UiPainter p(128);
    const auto pts = UiPainter::starPoints({0, 0}, 5, 58, 28);
    // The absolute distance turns the filled star into a band 5 pixels to each side of its
    // outline. The tips reach 58 + 5 = 63, just inside the picture's half width of 64.
    p.fill([&](glm::vec2 q) { return std::abs(UiPainter::sdPolygon(q, pts)) - 5.0f; }, {255, 250, 220, 255});
    return p.take();
}

// --- the new badge -----------------------------------------------------------------

std::vector<glm::vec2> badgeShape(float outer) { return UiPainter::starPoints({0, 0}, 14, outer, outer * 0.86f); }

engine::RgbaImage newBadge() {
    UiPainter p(160);
    // The white shape is 8 pixels larger in radius than the red face, which leaves a white toothed
    // rim around it.
    p.polygon(badgeShape(76), kWhite);
    const auto face = badgeShape(68);
    p.fillGradient([&](glm::vec2 q) { return UiPainter::sdPolygon(q, face); }, shade(kRed, 1.2f), shade(kRed, 0.85f));
    const char word[] = "NEW";
    // Three rounds leave out the terminating zero of the array. The letters are centred at -38, 0
    // and 38, so the word sits in the middle of the badge.
    for (int i = 0; i < 3; ++i) {
        const char32_t c = static_cast<char32_t>(word[i]);
        const std::vector<LetterStroke> strokes = letterStrokes(c);
        p.fill([&](glm::vec2 q) { return letterSdf(q, c, strokes, {-38.0f + 38.0f * i, 0}, 0.36f, 20.0f); },
               kWhite);
    }
    return p.take();
}

engine::RgbaImage newWhite() {
    UiPainter p(160);
    // Same canvas and same outline as the white base of newBadge, so the two match edge to edge
    // when laid on each other; change both sizes together.
    p.polygon(badgeShape(76), kWhite);
    return p.take();
}

engine::RgbaImage newLight() {
    // A slanted bar of light, soft at its sides and ends.
    UiPainter p(64, 160);
    // The larger of the two distances keeps only what is inside both the slanted strip and the end
    // limits. The strip's middle shifts 0.3 pixels per pixel of height, and its sides fade between
    // 4.2 and 10.2 pixels from it. The ends fade from 60 to 68, where the bar reaches about 31
    // pixels sideways and still fits the half width of 32.
    p.fill([](glm::vec2 q) { return std::max(std::abs(q.x - q.y * 0.3f) / 6.0f - 1.2f, (std::abs(q.y) - 64.0f) / 8.0f); },
           {255, 255, 255, 220});
    return p.take();
}

// Chooses the painter for one sprite. The switch has no default, so a compiler can warn when a new
// sprite has no case; Count is not a picture and gives an empty image.
engine::RgbaImage draw(EffectSprite s) {
    switch (s) {
        case EffectSprite::Flare: return flare();
        case EffectSprite::Glow: return glow();
        case EffectSprite::Glitter: return glitter();
        case EffectSprite::GetG: return letterPicture(U'G', kGold);
        case EffectSprite::GetE: return letterPicture(U'E', kGold);
        case EffectSprite::GetT: return letterPicture(U'T', kGold);
        case EffectSprite::GetBang: return letterPicture(U'!', kRed);
        case EffectSprite::LoadL: return letterPicture(U'L', kRed);
        case EffectSprite::LoadO: return letterPicture(U'O', kOrange);
        case EffectSprite::LoadA: return letterPicture(U'A', kYellow);
        case EffectSprite::LoadD: return letterPicture(U'D', kGreen);
        case EffectSprite::LoadI: return letterPicture(U'I', kBlue);
        case EffectSprite::LoadN: return letterPicture(U'N', kPurple);
        case EffectSprite::LoadG: return letterPicture(U'G', kRed);
        case EffectSprite::NewBadge: return newBadge();
        case EffectSprite::NewWhite: return newWhite();
        case EffectSprite::NewLight: return newLight();
        case EffectSprite::Star: return star(128, kGold, true);
        case EffectSprite::StarEcho: return starEcho();
        case EffectSprite::StarShoot: return star(64, {255, 236, 120, 255}, false);
        case EffectSprite::Count: break;
    }
    return {};
}

}  // namespace

const char* effectSpriteName(EffectSprite sprite) { return artSpriteName(kNames, sprite); }

std::string effectSprite(EffectSprite sprite) { return std::string(kEffectAtlas) + "/" + effectSpriteName(sprite); }

std::shared_ptr<engine::TextureAtlas> buildEffectAtlas() {
    return buildArtAtlas(effectSpriteName, draw, [](EffectSprite) { return glm::ivec4(0); }, 1024);
}

// Hands over the build function instead of a finished atlas, so the drawing happens only if the
// helper calls for it.
std::shared_ptr<const engine::TextureAtlas> registerEffectArt(engine::TextureLibrary& library) {
    return registerArtAtlas(library, kEffectAtlas, buildEffectAtlas);
}

}  // namespace Velorin::Kivuto
