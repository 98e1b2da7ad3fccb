/*
 * Paints the title scene's pictures in code and packs them into one atlas. Each small function
 * paints one picture on its own UiPainter, in coordinates centred on the picture with y upwards;
 * later shapes cover earlier ones, so shadows and rims come first. draw picks the function for a
 * sprite, and borderOf gives the margins for nine-slicing. The logo is the exception: its three
 * layers are made together before packing and handed out one by one.
 */
#include "content/ui/title_art.h"

#include <cmath>

#include "content/ui/art_atlas.h"
#include "content/ui/art_palette.h"
#include "content/ui/ui_painter.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;
using namespace art_palette;

constexpr Rgba8 kTeal{40, 180, 170, 255};
constexpr Rgba8 kCream{255, 246, 226, 255};
constexpr float kPi = 3.14159265f;

// In the order of TitleSprite, since a sprite's value picks its name. The assert below checks only
// the count, so two swapped entries would still compile and show the wrong names. The button names
// differ from their enumerators: Settings is "BtnSettings".
const char* const kNames[] = {
    "Logo",       "LogoWhite",   "LogoWhiteBlur", "BtnSettings",  "BtnShare",       "BtnMoreApps",  "ToggleTrack",
    "ToggleLit",  "ToggleKnob",  "IconMusic",     "IconEffects",  "IconVibration",  "IconGraphics", "IconVoice",
    "Pill",       "Key",         "KeyErase",      "AnswerBox",    "ReviewStar",     "TrackingFigure",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(TitleSprite::Count));

engine::RgbaImage settings() {
    UiPainter p(kButton);
    p.buttonFace(kBlue, kR);
    // A gear: a toothed wheel with a hole.
    std::vector<glm::vec2> teeth;
    // Eight teeth, each two points out and two in.
    for (int i = 0; i < 32; ++i) {
        // Steps of 11.25 degrees, shifted by half a step. Points 0 and 1, at 5.6 and 16.9 degrees,
        // lie on radius 60; points 2 and 3, at 28.1 and 39.4 degrees, on radius 44; then the next
        // tooth begins.
        const float a = kPi * 2 * (i + 0.5f) / 32;
        const float r = i % 4 < 2 ? 60.0f : 44.0f;
        teeth.push_back(r * glm::vec2(std::cos(a), std::sin(a)));
    }
    // Taking 4 off the distance grows the outline by 4 and rounds its corners.
    p.fill([&](glm::vec2 q) { return UiPainter::sdPolygon(q, teeth) - 4.0f; }, kWhite);
    // The hole is painted, not cut: a disc close to the button's own blue, so it must follow the
    // face colour if that changes.
    p.disc({0, 0}, 20, shade(kBlue, 0.95f));
    return p.take();
}

engine::RgbaImage share() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    // A speech bubble with a heart: "tell a friend".
    p.box({0, 10}, {52, 38}, 26, kWhite);
    p.polygon({{-26, -22}, {-40, -50}, {-4, -26}}, kWhite);
    const glm::vec2 c(0, 12);
    p.fill(
        [&](glm::vec2 q) {
            // The heart curve (x² + y² - 1)³ - x²y³, negative inside, in units of 22 pixels around
            // c. The centre gives -1, so it is filled; the point (22, 34) becomes (1, 1) and gives
            // 1 - 1 = 0, on the edge. The value is not a true distance; the factor 6 only makes it
            // steeper and leaves the outline where it is.
            const glm::vec2 d = (q - c) / 22.0f;
            const float a = d.x * d.x + d.y * d.y - 1.0f;
            return (a * a * a - d.x * d.x * d.y * d.y * d.y) * 6.0f;
        },
        kRed);
    return p.take();
}

engine::RgbaImage moreApps() {
    UiPainter p(kButton);
    p.buttonFace(kOrange, kR);
    // Four little app squares.
    const Rgba8 tiles[] = {kRed, kYellow, kBlue, kGreen};
    // Counts through tiles row by row: red and yellow above, blue and green below.
    int i = 0;
    for (float y : {20.0f, -22.0f})
        for (float x : {-22.0f, 22.0f}) {
            p.box({x, y}, {18, 18}, 7, kWhite);
            p.box({x, y}, {12, 12}, 5, tiles[i++]);
        }
    return p.take();
}

engine::RgbaImage toggleTrack() {
    UiPainter p(360, 144);
    // The half height equals the corner radius, which makes the ends full half circles. toggleLit
    // has the same outer box, so it covers the track exactly when laid over it.
    p.box({0, -3}, {176, 66}, 66, {0, 0, 0, 50});
    p.box({0, 0}, {176, 66}, 66, {200, 204, 214, 255});
    p.box({0, 2}, {168, 58}, 58, {226, 228, 236, 255});
    return p.take();
}

engine::RgbaImage toggleLit() {
    UiPainter p(360, 144);
    p.box({0, 0}, {176, 66}, 66, shade(kBlue, 0.85f));
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 2}, {168, 58}, 58); }, shade(kBlue, 1.2f), kBlue);
    return p.take();
}

engine::RgbaImage toggleKnob() {
    UiPainter p(128);
    p.disc({0, -4}, 58, {0, 0, 0, 60});
    p.disc({0, 0}, 58, kWhite);
    p.ring({0, 0}, 55, 4, {210, 214, 224, 255});
    return p.take();
}

engine::RgbaImage iconMusic() {
    UiPainter p(128);
    p.disc({0, 0}, 60, kPurple);
    p.disc({-20, -26}, 15, kWhite);
    p.disc({24, -18}, 15, kWhite);
    p.stroke({-7, -26}, {-7, 34}, 8, kWhite);
    p.stroke({37, -18}, {37, 42}, 8, kWhite);
    p.stroke({-7, 32}, {37, 40}, 12, kWhite);
    return p.take();
}

engine::RgbaImage iconEffects() {
    UiPainter p(128);
    p.disc({0, 0}, 60, kOrange);
    p.box({-26, 0}, {10, 14}, 3, kWhite);
    p.polygon({{-22, -12}, {0, -30}, {0, 30}, {-22, 12}}, kWhite);
    for (float r : {16.0f, 30.0f})
        p.fill([&](glm::vec2 q) {
            const glm::vec2 d = q - glm::vec2(4, 0);
            // A band 7 pixels thick around radius r. The max below keeps only its part in a wedge
            // opening to the right: for r = 16 the point d = (16, 0) gives max(-3.5, -14.4),
            // inside, while (-16, 0) gives max(-3.5, 14.4), outside.
            const float ring = std::abs(glm::length(d) - r) - 3.5f;
            return std::max(ring, std::abs(d.y) - d.x * 0.9f);
        }, kWhite);
    return p.take();
}

engine::RgbaImage iconVibration() {
    UiPainter p(128);
    p.disc({0, 0}, 60, kTeal);
    p.box({0, 0}, {16, 30}, 6, kWhite);
    p.box({0, 2}, {10, 21}, 2, shade(kTeal, 0.8f));
    for (float s : {-1.0f, 1.0f})
        for (float x : {27.0f, 39.0f}) p.stroke({s * x, -12}, {s * (x + 5), 12}, 5, kWhite);
    return p.take();
}

engine::RgbaImage iconGraphics() {
    UiPainter p(128);
    p.disc({0, 0}, 60, kBlue);
    // A sparkling gem: "beautiful picture".
    p.polygon({{-32, 12}, {-16, 30}, {16, 30}, {32, 12}, {0, -32}}, kWhite);
    p.polygon({{-16, 12}, {0, 28}, {16, 12}, {0, -26}}, shade(kBlue, 1.45f));
    p.polygon(UiPainter::starPoints({30, 32}, 4, 14, 4), kYellow);
    return p.take();
}

engine::RgbaImage iconVoice() {
    UiPainter p(128);
    p.disc({0, 0}, 60, kRed);
    // A smiling mouth in a speech bubble.
    p.box({0, 6}, {36, 26}, 20, kWhite);
    p.polygon({{-16, -16}, {-26, -36}, {2, -18}}, kWhite);
    p.fill([](glm::vec2 q) {
        const float ring = std::abs(glm::length(q - glm::vec2(0, 14)) - 16) - 4;
        return std::max(ring, q.y - 10);
    }, kRed);
    return p.take();
}

engine::RgbaImage pill() {
    // White, tinted by the image colour; nine-sliced so one picture serves every width.
    UiPainter p(160, 96);
    p.box({0, -4}, {76, 42}, 40, {0, 0, 0, 55});
    p.box({0, 0}, {76, 42}, 40, {225, 225, 225, 255});
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 2}, {70, 36}, 34); }, {255, 255, 255, 255},
                   {238, 238, 238, 255});
    return p.take();
}

engine::RgbaImage key() {
    UiPainter p(kButton);
    p.buttonFace({255, 214, 120, 255}, kR);
    return p.take();
}

engine::RgbaImage keyErase() {
    UiPainter p(kButton);
    p.buttonFace({200, 204, 214, 255}, kR);
    // A backspace key: an arrow-ended plate with a cross.
    p.polygon({{-56, 0}, {-24, 34}, {52, 34}, {52, -34}, {-24, -34}}, kInk);
    p.stroke({-6, -16}, {26, 16}, 10, kWhite);
    p.stroke({-6, 16}, {26, -16}, 10, kWhite);
    return p.take();
}

engine::RgbaImage answerBox() {
    UiPainter p(96);
    p.box({0, 0}, {44, 44}, 16, {120, 126, 150, 255});
    p.box({0, 0}, {38, 38}, 12, kWhite);
    return p.take();
}

engine::RgbaImage reviewStar() {
    UiPainter p(200);
    p.polygon(UiPainter::starPoints({0, -4}, 5, 92, 42), shade(kOrange, 0.8f));
    p.polygon(UiPainter::starPoints({0, 0}, 5, 84, 38), kYellow);
    p.polygon(UiPainter::starPoints({0, 6}, 5, 50, 22), {255, 240, 160, 255});
    // A happy face.
    p.disc({-16, 8}, 7, kInk);
    p.disc({16, 8}, 7, kInk);
    // The smile is the part of a circle line of radius 18 that lies below y = -6.
    p.fill([](glm::vec2 q) { return std::max(std::abs(glm::length(q - glm::vec2(0, 0)) - 18) - 4, q.y + 6); }, kInk);
    return p.take();
}

engine::RgbaImage trackingFigure() {
    UiPainter p(200);
    // A shield with a person: "your privacy".
    p.polygon({{-70, 70}, {70, 70}, {70, 0}, {0, -88}, {-70, 0}}, kBlue);
    // The lighter shield inside the first leaves a darker rim, 12 pixels wide along the straight
    // sides.
    p.polygon({{-58, 60}, {58, 60}, {58, 2}, {0, -72}, {-58, 2}}, shade(kBlue, 1.35f));
    p.disc({0, 30}, 20, kWhite);
    p.box({0, -18}, {32, 22}, 18, kWhite);
    return p.take();
}

// Moves the logo layers out of the array, so each can be asked for only once per array; a second
// request would get a moved-from image. With no default case, a compiler can warn when a new
// sprite is not handled.
engine::RgbaImage draw(TitleSprite s, std::array<engine::RgbaImage, 3>& logo) {
    switch (s) {
        case TitleSprite::Logo: return std::move(logo[static_cast<int>(LogoLayer::Colour)]);
        case TitleSprite::LogoWhite: return std::move(logo[static_cast<int>(LogoLayer::White)]);
        case TitleSprite::LogoWhiteBlur: return std::move(logo[static_cast<int>(LogoLayer::Glow)]);
        case TitleSprite::Settings: return settings();
        case TitleSprite::Share: return share();
        case TitleSprite::MoreApps: return moreApps();
        case TitleSprite::ToggleTrack: return toggleTrack();
        case TitleSprite::ToggleLit: return toggleLit();
        case TitleSprite::ToggleKnob: return toggleKnob();
        case TitleSprite::IconMusic: return iconMusic();
        case TitleSprite::IconEffects: return iconEffects();
        case TitleSprite::IconVibration: return iconVibration();
        case TitleSprite::IconGraphics: return iconGraphics();
        case TitleSprite::IconVoice: return iconVoice();
        case TitleSprite::Pill: return pill();
        case TitleSprite::Key: return key();
        case TitleSprite::KeyErase: return keyErase();
        case TitleSprite::AnswerBox: return answerBox();
        case TitleSprite::ReviewStar: return reviewStar();
        case TitleSprite::TrackingFigure: return trackingFigure();
        case TitleSprite::Count: break;
    }
    return {};
}

// Each border must reach past the rounded corner, or stretching would bend the curve. Pill: the
// widest margin is 6 and the radius 40, together 46. Toggle ends: margin 4 and radius 66, together
// 70. Answer box: 4 and 16, within 24. Change these along with the shapes.
glm::ivec4 borderOf(TitleSprite s) {
    switch (s) {
        case TitleSprite::Pill: return glm::ivec4(46);
        case TitleSprite::ToggleTrack:
        case TitleSprite::ToggleLit: return {70, 10, 70, 10};
        case TitleSprite::AnswerBox: return glm::ivec4(24);
        default: return glm::ivec4(0);
    }
}

}  // namespace

const char* titleSpriteName(TitleSprite sprite) { return artSpriteName(kNames, sprite); }

std::string titleSprite(TitleSprite sprite) { return std::string(kTitleAtlas) + "/" + titleSpriteName(sprite); }

std::shared_ptr<engine::TextureAtlas> buildTitleAtlas() {
    // Lives only during this call. The lambda below holds it by reference, so the pictures have to
    // be drawn before buildArtAtlas returns.
    std::array<engine::RgbaImage, 3> logo = drawTitleLogo();
    return buildArtAtlas(titleSpriteName, [&logo](TitleSprite s) { return draw(s, logo); }, borderOf, 2048);
}

void registerTitleArt(engine::TextureLibrary& library) { registerArtAtlas(library, kTitleAtlas, buildTitleAtlas); }

}  // namespace Velorin::Kivuto
