/*
 * Paints the pictures of the play screen in code: control buttons, joystick, speed gauge, dialog
 * art and tap effects. Each painter fills a UiPainter canvas whose origin is the centre with y
 * pointing up, and later shapes cover earlier ones. draw picks the painter for a PlaySprite, while
 * kNames and borderOf supply its name and stretch border. buildPlayInterfaceAtlas hands these to
 * the shared atlas builder, and registerPlayInterfaceArt ties that build to the atlas name in the
 * texture library.
 */
#include "content/ui/play_interface_art.h"

#include <cmath>

#include "content/ui/art_atlas.h"
#include "content/ui/art_palette.h"
#include "content/ui/ui_painter.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;
using namespace art_palette;


// The names stand in the order of the PlaySprite values.
const char* const kNames[] = {
    "BtnAccel",     "BtnBrake",     "BtnZoomIn",   "BtnZoomOut",  "BtnCameraForward", "BtnCameraBack", "BtnVibrate",
    "BtnReturn",    "JoystickBase", "JoystickKnob", "GaugeFace",  "GaugeNeedle",      "DialogFrame",   "DialogHome",
    "BtnYes",       "BtnNo",        "TapStar",     "SparkWhite",  "SparkBlue",        "SaveFailed",
};
// Catches a missing or extra name, but not two names in swapped places.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(PlaySprite::Count));

// A fat arrow pointing right, centred, `s` its overall size.
std::vector<glm::vec2> arrowRight(glm::vec2 c, float s) {
    // The points run round the outline from the tail's upper corner. With s at 72 the arrow is 72
    // long and its head about 60 high.
    return {c + glm::vec2(-0.5f, 0.16f) * s, c + glm::vec2(0.05f, 0.16f) * s, c + glm::vec2(0.05f, 0.42f) * s,
            c + glm::vec2(0.5f, 0.0f) * s,   c + glm::vec2(0.05f, -0.42f) * s, c + glm::vec2(0.05f, -0.16f) * s,
            c + glm::vec2(-0.5f, -0.16f) * s};
}
std::vector<glm::vec2> mirrored(std::vector<glm::vec2> v, glm::vec2 c) {
    // Only x is reflected, about the vertical line through c; the points then run round the shape
    // in the opposite direction.
    for (auto& p : v) p.x = 2 * c.x - p.x;
    return v;
}

engine::RgbaImage accel() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    // Two chevrons pointing up: "go".
    for (float y : {-22.0f, 14.0f}) {
        p.stroke({-34, y - 14}, {0, y + 18}, 18, kWhite);
        p.stroke({34, y - 14}, {0, y + 18}, 18, kWhite);
    }
    return p.take();
}

engine::RgbaImage brake() {
    UiPainter p(kButton);
    p.buttonFace(kRed, kR);
    // An octagon like a stop sign, with a white bar.
    std::vector<glm::vec2> oct;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees instead of 0 puts flat sides at the top, bottom, left and
        // right, as on a stop sign.
        const float a = 3.14159265f / 8 + i * 3.14159265f / 4;
        oct.push_back(60.0f * glm::vec2(std::cos(a), std::sin(a)));
    }
    p.polygon(oct, kWhite);
    // Shrinking the same points about the centre takes the corners from 60 to 49.2 and leaves an
    // even white rim about 10 pixels wide.
    for (auto& v : oct) v *= 0.82f;
    p.polygon(oct, shade(kRed, 0.95f));
    p.box({0, 0}, {34, 9}, 8, kWhite);
    return p.take();
}

engine::RgbaImage zoom(bool in) {
    UiPainter p(kButton);
    p.buttonFace(kBlue, kR);
    const glm::vec2 lens(-10, 10);
    // The handle starts just inside the lens's radius of 38 and is painted first, so the lens
    // covers its inner end.
    p.stroke({16, -16}, {44, -44}, 20, kInk);
    p.disc(lens, 38, kWhite);
    p.ring(lens, 38, 10, kInk);
    p.box(lens, {20, 5.5f}, 5, kBlue);
    // The horizontal bar alone reads as minus; the upright one turns it into a plus.
    if (in) p.box(lens, {5.5f, 20}, 5, kBlue);
    return p.take();
}

engine::RgbaImage cameraTarget(bool forward) {
    UiPainter p(kButton);
    p.buttonFace(kYellow, kR);
    // A little camera, with an arrow to the front or back of the train.
    p.box({0, 22}, {34, 20}, 8, kInk);
    p.box({-14, 44}, {10, 6}, 3, kInk);
    p.disc({0, 22}, 13, kWhite);
    p.disc({0, 22}, 7, kInk);
    const auto arrow = arrowRight({0, -34}, 72);
    // The arrow is mirrored about its own centre, so both versions sit in the same spot under the
    // camera.
    p.polygon(forward ? arrow : mirrored(arrow, {0, -34}), kWhite);
    return p.take();
}

engine::RgbaImage vibrate() {
    UiPainter p(kButton);
    p.buttonFace(kPurple, kR);
    p.box({0, 0}, {20, 36}, 7, kWhite);
    p.box({0, 2}, {13, 26}, 3, shade(kPurple, 0.8f));
    // s mirrors the strokes to the other side, and the 6 pixels added at the top make them lean
    // outwards.
    for (float s : {-1.0f, 1.0f})
        for (float x : {34.0f, 48.0f}) p.stroke({s * x, -14}, {s * (x + 6), 14}, 6, kWhite);
    return p.take();
}

// All measures are fractions of s around c. The walls reach 0.08 s, slightly above the roof's base
// at 0.05 s, so no gap shows between them, and the door ends level with the walls at -0.52 s. The
// door is painted last, or the walls would hide it.
void house(UiPainter& p, glm::vec2 c, float s, Rgba8 colour, Rgba8 door) {
    p.polygon({c + glm::vec2(-0.6f, 0.05f) * s, c + glm::vec2(0, 0.6f) * s, c + glm::vec2(0.6f, 0.05f) * s}, colour);
    p.box(c + glm::vec2(0, -0.22f) * s, glm::vec2(0.42f, 0.3f) * s, 0.04f * s, colour);
    p.box(c + glm::vec2(0, -0.3f) * s, glm::vec2(0.1f, 0.22f) * s, 0.04f * s, door);
}

engine::RgbaImage returnButton() {
    UiPainter p(kButton);
    p.buttonFace(kOrange, kR);
    house(p, {0, 2}, 110, kWhite, shade(kOrange, 0.85f));
    return p.take();
}

engine::RgbaImage joystickBase() {
    UiPainter p(200);
    p.disc({0, 0}, 96, {30, 40, 60, 90});
    p.ring({0, 0}, 92, 6, {255, 255, 255, 170});
    for (int i = 0; i < 4; ++i) {
        const float a = i * 1.5707963f;
        // d points outwards and n lies across it, so one triangle serves all four directions; the
        // first has its tip at (84, 0) and its base at x 66.
        const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        p.polygon({d * 84.0f, d * 66.0f + n * 12.0f, d * 66.0f - n * 12.0f}, {255, 255, 255, 200});
    }
    return p.take();
}

engine::RgbaImage joystickKnob() {
    UiPainter p(120);
    p.buttonFace(kOrange, 56);
    p.disc({0, 0}, 18, shade(kOrange, 1.3f));
    return p.take();
}

engine::RgbaImage gaugeFace() {
    UiPainter p(320, 180);
    // The dial's centre lies 20 pixels above the lower edge of the 180-high picture, leaving room
    // for the half disc of radius 152.
    const glm::vec2 c(0, -70);
    auto half = [c](glm::vec2 q, float r) { return std::max(UiPainter::sdDisc(q, c, r), c.y - 6 - q.y); };
    p.fill([&](glm::vec2 q) { return half(q, 152); }, {40, 44, 70, 230});
    // A band from blue (slow) through green to red (fast), left to right.
    const Rgba8 band[] = {kBlue, kGreen, kYellow, kRed};
    for (int i = 0; i < 4; ++i) {
        // Angles fall from pi on the left to 0 on the right, so the first colour covers 180 to 135
        // degrees and each later one the next 45.
        const float a0 = 3.14159265f * (1.0f - i / 4.0f), a1 = 3.14159265f * (1.0f - (i + 1) / 4.0f);
        p.fill(
            [&](glm::vec2 q) {
                const glm::vec2 d = q - c;
                float a = std::atan2(d.y, d.x);
                // The band is 40 pixels wide, from radius 102 to 142.
                const float ring = std::abs(glm::length(d) - 122) - 20;
                // Positive outside the segment's two angles; the radius turns the angle into
                // pixels so that it can be compared with the ring's distance.
                const float inside = std::max(a - a0, a1 - a) * glm::length(d);
                if (d.y < -4) a = 0;
                return std::max(ring, std::max(inside, c.y - 2 - q.y));
            },
            band[i]);
    }
    // Nine marks for eight steps, both ends included, 22.5 degrees apart. They end at radius 92,
    // clear of the coloured band.
    for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159265f * i / 8.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        p.stroke(c + d * 92.0f, c + d * 78.0f, 6, kWhite);
    }
    p.disc(c, 20, kWhite);
    return p.take();
}

engine::RgbaImage gaugeNeedle() {
    UiPainter p(40, 140);
    p.polygon({{-11, -58}, {0, 66}, {11, -58}}, kRed);
    // The hub lies 56 below the middle, a tenth of the 140-pixel height from the bottom. To turn
    // about its hub, the needle must pivot there and not at the picture's centre.
    p.disc({0, -56}, 11, kInk);
    return p.take();
}

engine::RgbaImage dialogFrame() {
    UiPainter p(96);
    // The shadow goes first and 3 pixels lower, so only a thin strip shows below; it just reaches
    // the canvas edge at -48.
    p.box({0, -3}, {45, 45}, 22, {0, 0, 0, 60});
    // The margin of 3 and the corner radius of 22 take 25 pixels, within the 30 that borderOf
    // keeps unstretched. Larger corners need a larger border.
    p.box({0, 0}, {45, 45}, 22, kWhite);
    p.box({0, 0}, {39, 39}, 17, {255, 246, 226, 255});
    return p.take();
}

engine::RgbaImage dialogHome() {
    UiPainter p(200);
    // "Back home?": the house with a small train beside it.
    house(p, {-14, 8}, 136, kOrange, shade(kOrange, 0.7f));
    p.box({-10, -68}, {86, 6}, 3, kInk);
    // The train starts at x 16, while the house's walls run to about 43, so it must be painted
    // after the house to stand in front.
    p.box({50, -44}, {34, 18}, 6, kGreen);
    p.box({70, -22}, {10, 8}, 2, kGreen);
    for (float x : {30.0f, 70.0f}) p.disc({x, -60}, 9, kInk);
    return p.take();
}

engine::RgbaImage yes() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    p.stroke({-38, 2}, {-10, -28}, 20, kWhite);
    p.stroke({-10, -28}, {40, 32}, 20, kWhite);
    return p.take();
}

engine::RgbaImage no() {
    UiPainter p(kButton);
    p.buttonFace(kRed, kR);
    p.stroke({-30, -30}, {30, 30}, 20, kWhite);
    p.stroke({-30, 30}, {30, -30}, 20, kWhite);
    return p.take();
}

engine::RgbaImage tapStar() {
    UiPainter p(96);
    p.polygon(UiPainter::starPoints({0, 0}, 5, 46, 20), {255, 236, 120, 255});
    // Both stars keep nearly the same ratio of outer to inner radius, so the pale one looks like a
    // smaller copy.
    p.polygon(UiPainter::starPoints({0, 0}, 5, 30, 13), {255, 252, 220, 255});
    return p.take();
}

engine::RgbaImage spark(Rgba8 colour) {
    UiPainter p(48);
    p.polygon(UiPainter::starPoints({0, 0}, 4, 22, 6), colour);
    p.disc({0, 0}, 5, kWhite);
    return p.take();
}

engine::RgbaImage saveFailed() {
    UiPainter p(kButton);
    // The toy box where play is kept, an arrow going into it, and a red "no" across both:
    // what was played is not being kept.
    p.disc({0, 0}, kR, {255, 250, 238, 255});
    p.ring({0, 0}, kR, 6, shade(kYellow, 0.8f));
    constexpr Rgba8 wood{190, 120, 60, 255};
    p.box({0, -26}, {50, 28}, 8, wood);
    p.box({0, 8}, {56, 12}, 6, shade(wood, 0.8f));
    p.box({0, -14}, {9, 11}, 3, kYellow);
    // The arrow's tip at y 20 touches the top of the lid, which is centred at 8 with a half-height
    // of 12.
    p.polygon({{-12, 66}, {12, 66}, {12, 42}, {26, 42}, {0, 20}, {-26, 42}, {-12, 42}}, kBlue);
    p.ring({0, 0}, 72, 13, kRed);
    // The slash ends about 71 from the centre, on the ring's radius of 72, so the two join. Both
    // come last to lie over the box and the arrow.
    p.stroke({-50, 50}, {50, -50}, 13, kRed);
    return p.take();
}

engine::RgbaImage draw(PlaySprite s) {
    switch (s) {
        case PlaySprite::Accel: return accel();
        case PlaySprite::Brake: return brake();
        case PlaySprite::ZoomIn: return zoom(true);
        case PlaySprite::ZoomOut: return zoom(false);
        case PlaySprite::CameraForward: return cameraTarget(true);
        case PlaySprite::CameraBack: return cameraTarget(false);
        case PlaySprite::Vibrate: return vibrate();
        case PlaySprite::Return: return returnButton();
        case PlaySprite::JoystickBase: return joystickBase();
        case PlaySprite::JoystickKnob: return joystickKnob();
        case PlaySprite::GaugeFace: return gaugeFace();
        case PlaySprite::GaugeNeedle: return gaugeNeedle();
        case PlaySprite::DialogFrame: return dialogFrame();
        case PlaySprite::DialogHome: return dialogHome();
        case PlaySprite::Yes: return yes();
        case PlaySprite::No: return no();
        case PlaySprite::TapStar: return tapStar();
        case PlaySprite::SparkWhite: return spark({255, 255, 255, 255});
        case PlaySprite::SparkBlue: return spark({90, 170, 255, 255});
        case PlaySprite::SaveFailed: return saveFailed();
        // Count is no picture and ends in the empty image below. With no default case, a compiler
        // can warn when a new sprite has no painter.
        case PlaySprite::Count: break;
    }
    return {};
}

// The dialog frame stretches over any size: its rounded corners stay put.
glm::ivec4 borderOf(PlaySprite s) { return s == PlaySprite::DialogFrame ? glm::ivec4(30) : glm::ivec4(0); }

}  // namespace

const char* playSpriteName(PlaySprite sprite) { return artSpriteName(kNames, sprite); }

// Joins atlas and sprite name with a slash, the form in which layouts ask for a picture.
std::string playSprite(PlaySprite sprite) { return std::string(kPlayInterfaceAtlas) + "/" + playSpriteName(sprite); }

std::shared_ptr<engine::TextureAtlas> buildPlayInterfaceAtlas() {
    return buildArtAtlas(playSpriteName, draw, borderOf, 2048);
}

// Passes the build function itself and not a finished atlas, so nothing is painted by this line
// directly.
void registerPlayInterfaceArt(engine::TextureLibrary& library) {
    registerArtAtlas(library, kPlayInterfaceAtlas, buildPlayInterfaceAtlas);
}

}  // namespace Velorin::Kivuto
