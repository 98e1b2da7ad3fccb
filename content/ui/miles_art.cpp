/*
 * Paints the sprites of the miles screens from signed distance shapes and gathers them in one
 * atlas. draw picks the painting function for a sprite; the functions here layer shapes back to
 * front on a UiPainter of their own, with the origin in the middle and y upwards. borderOf gives
 * the nine-slice insets, and addMilesPicture stores picture and insets under the sprite's name.
 * buildMilesAtlas adds the sprites, then the result pictures, and packs last; registerMilesArt
 * does this only when the library has no such atlas yet.
 */
#include "content/ui/miles_art.h"

#include <algorithm>
#include <cmath>

#include "content/ui/ui_painter.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kInk{50, 48, 70, 255};
constexpr Rgba8 kShadow{0, 0, 0, 60};
constexpr Rgba8 kCream{255, 247, 228, 255};
constexpr Rgba8 kWood{196, 132, 74, 255};
constexpr Rgba8 kGreen{70, 190, 90, 255};
constexpr Rgba8 kRed{228, 72, 66, 255};
constexpr Rgba8 kBlue{66, 150, 232, 255};
constexpr Rgba8 kYellow{250, 200, 60, 255};
constexpr Rgba8 kOrange{245, 150, 50, 255};
constexpr Rgba8 kPurple{160, 110, 220, 255};
constexpr Rgba8 kGrey{150, 150, 160, 255};
constexpr int kButton = 192;  // round buttons, drawn at about twice their layout size
// 192 * 0.47 = 90.24, which leaves nearly 6 pixels between the face and the picture's edge at 96.
constexpr float kR = kButton * 0.47f;
constexpr float kPi = 3.14159265f;

// Indexed by the value of MilesSprite, so the order must follow the enum line for line. A swapped
// pair would still build and store two pictures under each other's names.
const char* const kNames[] = {
    "Board",   "TitleRibbon", "GaugeFrame", "GaugeBar",  "GaugeFlash", "GaugeGoal",     "Bubble",
    "HandleBubble", "BtnBack", "BtnCollection", "BtnClose", "BtnPrev", "BtnNext", "BtnStop", "BtnStopDisable",
    "BtnReward", "RewardWhite", "RewardLight", "Wheel", "WheelRim", "PieceLight", "Pointer",
    "StarOn", "StarOff", "Card", "Stamp", "Tag", "Tape", "Flare1", "Flare3", "Flare4",
};
// Catches a sprite added to the enum or to the names alone; it compares the counts, not the order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(MilesSprite::Count));

// The roulette's six piece colours, piece 0 first.
const Rgba8 kPieceColours[6] = {{255, 120, 110, 255}, {255, 186, 90, 255}, {255, 226, 100, 255},
                                {130, 212, 120, 255}, {110, 180, 245, 255}, {190, 150, 236, 255}};

// A wedge of a disc between two directions (radians from +x, counter-clockwise, less
// than half a turn apart).
float sdWedge(glm::vec2 p, float radius, float from, float to) {
    // The wedge is where three distances are all negative: the circle and the two half planes
    // behind the edges, so the largest decides. From 60 to 120 degrees with radius 240, the point
    // (0, 100) gives -140, -50 and -50, hence -50, inside. A wedge wider than half a turn would
    // need the union of the half planes instead.
    const glm::vec2 n0(std::sin(from), -std::cos(from));  // outward across the first edge
    const glm::vec2 n1(-std::sin(to), std::cos(to));      // and across the second
    return std::max(glm::length(p) - radius, std::max(glm::dot(p, n0), glm::dot(p, n1)));
}

// The arrow is s long in all, centred on c, with its tip at +0.5 s. The points walk once round the
// outline, so their order matters.
std::vector<glm::vec2> arrowRight(glm::vec2 c, float s) {
    return {c + glm::vec2(-0.5f, 0.16f) * s, c + glm::vec2(0.05f, 0.16f) * s, c + glm::vec2(0.05f, 0.42f) * s,
            c + glm::vec2(0.5f, 0.0f) * s,   c + glm::vec2(0.05f, -0.42f) * s, c + glm::vec2(0.05f, -0.16f) * s,
            c + glm::vec2(-0.5f, -0.16f) * s};
}
// Flips about x = 0, not about the shape's own middle, so an arrow set 4 to the right ends up 4 to
// the left.
std::vector<glm::vec2> mirrored(std::vector<glm::vec2> v) {
    for (auto& q : v) q.x = -q.x;
    return v;
}

// --- the dialog ---------------------------------------------------------------------

engine::RgbaImage board() {
    // A toy's wooden frame round a cream face; stretched with its corners kept.
    UiPainter p(192);
    // Set 5 lower and slightly shorter than the frame, the shadow ends at y -95, just inside the
    // picture's edge at -96.
    p.box({0, -5}, {92, 90}, 44, kShadow);
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 0}, {92, 92}, 44); }, shade(kWood, 1.15f),
                   shade(kWood, 0.85f));
    // The frame reaches 92 and the cream 78, so a band of wood 14 pixels wide stays visible.
    p.box({0, 0}, {78, 78}, 32, kCream);
    p.fill([](glm::vec2 q) { return std::abs(UiPainter::sdBox(q, {0, 0}, {70, 70}, 26)) - 1.5f; }, {230, 205, 160, 255});
    return p.take();
}

engine::RgbaImage titleRibbon() {
    UiPainter p(480, 112);
    const Rgba8 fold = shade(kRed, 0.7f);
    // Multiplying x by -1 and 1 gives both tails from one set of points. The notch at 206 lies
    // inside the corners at 236, and the inner ends at 150 disappear under the band, which reaches
    // 190.
    for (float s : {-1.0f, 1.0f})  // the tails behind the band
        p.polygon({{s * 150, 20}, {s * 236, 20}, {s * 206, -14}, {s * 236, -46}, {s * 150, -46}}, fold);
    p.box({0, -4}, {190, 46}, 12, kShadow);
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 4}, {190, 44}, 12); }, shade(kRed, 1.2f),
                   shade(kRed, 0.9f));
    p.fill([](glm::vec2 q) { return std::abs(UiPainter::sdBox(q, {0, 4}, {178, 34}, 8)) - 1.5f; }, {255, 220, 210, 200});
    return p.take();
}

engine::RgbaImage gaugeFrame() {
    UiPainter p(256, 96);
    p.box({0, -3}, {124, 44}, 44, kShadow);
    p.box({0, 0}, {124, 44}, 44, kWhite);
    // Ten pixels smaller on every side than the white box, which leaves the white as an even
    // border.
    p.box({0, 0}, {114, 34}, 34, {70, 62, 90, 255});
    return p.take();
}

engine::RgbaImage gaugeBar() {
    UiPainter p(256, 64);
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 0}, {126, 30}, 30); }, shade(kYellow, 1.2f),
                   shade(kOrange, 0.95f));
    p.box({0, 12}, {110, 5}, 5, {255, 255, 255, 150});
    return p.take();
}

engine::RgbaImage gaugeFlash() {
    UiPainter p(256, 64);
    // The same outline as gaugeBar's, in plain white, so that laid over the bar at the same size
    // it covers it exactly.
    p.box({0, 0}, {126, 30}, 30, kWhite);
    return p.take();
}

// Serves both the small goal icon, with a gold rim and shadow, and the large wheel without them,
// whose rim is a picture of its own so that it can stay still while the wheel turns.
engine::RgbaImage wheelIcon(int size, bool rim) {
    UiPainter p(size);
    const float r = size * 0.46f;
    if (rim) p.disc({0, -3}, r, kShadow);
    if (rim) p.disc({0, 0}, r, shade(kYellow, 0.9f));
    // With a rim the pieces shrink to make room: at size 160 the radius is 73.6 and the face 63.3.
    const float face = rim ? r * 0.86f : r;
    for (int i = 0; i < 6; ++i) {
        // Piece 0 is centred on 120 degrees, just left of the top, and the others follow
        // counter-clockwise in steps of 60. The layout turns piece i by the same 60 * i + 30
        // degrees from upright, so a change here must be made there too.
        const float mid = kPi / 2 + glm::radians(30.0f + 60.0f * i);
        p.fill([&](glm::vec2 q) { return sdWedge(q, face, mid - kPi / 6, mid + kPi / 6); }, kPieceColours[i]);
    }
    // The spokes lie on the joins at 90, 150, 210 degrees and so on, and come after the wedges to
    // cover the seams.
    for (int i = 0; i < 6; ++i) {  // white spokes between the pieces
        const float a = kPi / 2 + glm::radians(60.0f * i);
        p.stroke({0, 0}, face * glm::vec2(std::cos(a), std::sin(a)), size * 0.012f + 1.0f, kWhite);
    }
    return p.take();
}

engine::RgbaImage bubble(int w, int h, bool tail) {
    UiPainter p(w, h);
    // With a tail the body gives up height and moves up by 8. At 128 x 112 the half height is 34,
    // so the body spans y -26 to 42 and the tail's tip reaches down to -52.
    const float hw = w * 0.5f - 6, hh = (tail ? h * 0.5f - 22 : h * 0.5f - 6);
    const float cy = tail ? 8.0f : 0.0f;
    // The corner radius is held to the half height, since a corner cannot be rounder than a half
    // circle.
    p.box({0, cy - 3}, {hw, hh}, std::min(hh, 24.0f), kShadow);
    // The tail starts 4 pixels inside the body, so no gap shows where they meet.
    if (tail) p.polygon({{-16, cy - hh + 4}, {16, cy - hh + 4}, {0, -h * 0.5f + 4}}, kOrange);
    p.box({0, cy}, {hw, hh}, std::min(hh, 24.0f), kOrange);
    p.box({0, cy}, {hw - 6, hh - 6}, std::min(hh - 6, 18.0f), kWhite);
    return p.take();
}

// --- round buttons --------------------------------------------------------------------

engine::RgbaImage backButton() {
    UiPainter p(kButton);
    p.buttonFace(kBlue, kR);
    p.polygon(mirrored(arrowRight({0, 0}, 100)), kWhite);
    return p.take();
}

engine::RgbaImage collectionButton() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    // An open picture book.
    for (float s : {-1.0f, 1.0f}) {
        // The outer edge stands 10 higher than the spine, which makes the pages look open; the
        // lines of text rise by 6 to follow that slope.
        p.polygon({{0, -30}, {s * 56, -20}, {s * 56, 44}, {0, 34}}, kWhite);
        for (float y : {20.0f, 4.0f, -12.0f}) p.stroke({s * 12, y}, {s * 44, y + 6}, 6, shade(kGreen, 0.9f));
    }
    // Painted last, the spine hides the seam between the two pages.
    p.stroke({0, -30}, {0, 34}, 5, shade(kGreen, 0.6f));
    return p.take();
}

engine::RgbaImage closeButton() {
    UiPainter p(kButton);
    p.buttonFace(kRed, kR);
    p.stroke({-30, -30}, {30, 30}, 20, kWhite);
    p.stroke({-30, 30}, {30, -30}, 20, kWhite);
    return p.take();
}

engine::RgbaImage pageButton(bool next) {
    UiPainter p(kButton);
    p.buttonFace(kOrange, kR);
    // Mirroring moves the offset as well: the tip is at x 52 for next and at -52 for previous, so
    // the two buttons match.
    const auto a = arrowRight({4, 0}, 96);
    p.polygon(next ? a : mirrored(a), kWhite);
    return p.take();
}

engine::RgbaImage stopButton(bool enabled) {
    UiPainter p(256);
    // Both states share one drawing and differ only in colours, so one can take the other's place
    // without the hand shifting.
    const Rgba8 face = enabled ? kRed : kGrey;
    p.buttonFace(face, 120);
    // A palm held up: "stop!"
    const Rgba8 hand = enabled ? kWhite : Rgba8{225, 225, 230, 255};
    p.box({0, -18}, {38, 36}, 16, hand);
    // Four fingers 18 apart, from x -27 to 27. The length falls off from the middle, with tops at
    // 40, 48, 48 and 40.
    for (int i = 0; i < 4; ++i) p.stroke({-27.0f + 18.0f * i, 8}, {-27.0f + 18.0f * i, 52.0f - std::abs(i - 1.5f) * 8}, 15, hand);
    p.stroke({36, -14}, {58, 12}, 15, hand);
    return p.take();
}

// --- the reward offer -------------------------------------------------------------------

float sdPill(glm::vec2 q) { return UiPainter::sdBox(q, {0, 0}, {172, 52}, 52); }

engine::RgbaImage rewardButton() {
    UiPainter p(360, 120);
    // sdPill is asked about a point 5 higher, so the shadow lands 5 lower. The pill's corner
    // radius equals its half height, which makes the ends half circles.
    p.fill([](glm::vec2 q) { return sdPill(q + glm::vec2(0, 5)); }, {0, 0, 0, 70});
    p.fill([](glm::vec2 q) { return sdPill(q); }, shade(kGreen, 0.65f));
    // The face is smaller and raised by 3, so the dark edge is 4 pixels at the top and 10 at the
    // bottom, giving the button its thickness.
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 3}, {164, 45}, 45); }, shade(kGreen, 1.25f),
                   shade(kGreen, 0.9f));
    // A film's play mark in a white disc at the left.
    p.disc({-118, 2}, 34, kWhite);
    // The corners average to about (-118.7, 2), so the triangle looks centred in its disc although
    // its box is not.
    p.polygon({{-130, 22}, {-130, -18}, {-96, 2}}, kGreen);
    return p.take();
}

engine::RgbaImage rewardWhite() {
    UiPainter p(360, 120);
    // The same pill as the button's outline, so the white covers the whole button when laid over
    // it.
    p.fill([](glm::vec2 q) { return sdPill(q); }, kWhite);
    return p.take();
}

engine::RgbaImage rewardLight() {
    UiPainter p(64, 160);
    // A slanted bar, its middle moving 0.3 sideways for each pixel of height. The first term is
    // zero 7.2 pixels from the middle; dividing by 6 makes the value rise by 1 over 6 pixels
    // instead of one, and the ends are stretched by 8 in the same way.
    p.fill([](glm::vec2 q) { return std::max(std::abs(q.x - q.y * 0.3f) / 6.0f - 1.2f, (std::abs(q.y) - 64.0f) / 8.0f); },
           {255, 255, 255, 220});
    return p.take();
}

// --- the roulette -----------------------------------------------------------------------

engine::RgbaImage wheelRim() {
    UiPainter p(560);
    p.ring({0, -6}, 252, 34, kShadow);
    // A ring 34 wide round radius 252, so it covers 235 to 269 and leaves the middle clear for the
    // wheel.
    p.fill([](glm::vec2 q) { return std::abs(glm::length(q) - 252.0f) - 17.0f; }, shade(kRed, 0.95f));
    p.ring({0, 0}, 266, 4, shade(kRed, 0.7f));
    // One bulb every 20 degrees. The count must stay even, or two bulbs of the same colour would
    // meet where the circle closes.
    for (int i = 0; i < 18; ++i) {  // bulbs round the rim
        const float a = kPi * 2 * i / 18.0f;
        const glm::vec2 c = 252.0f * glm::vec2(std::cos(a), std::sin(a));
        p.disc(c, 9, i % 2 ? Rgba8{255, 244, 180, 255} : kWhite);
    }
    // The hub over the middle of the wheel.
    p.disc({0, -3}, 40, kShadow);
    p.disc({0, 0}, 38, shade(kYellow, 0.85f));
    p.disc({0, 4}, 28, shade(kYellow, 1.2f));
    return p.take();
}

engine::RgbaImage pieceLight() {
    // One piece's wedge, pointing up, for the won piece's blink.
    UiPainter p(512);
    // A sixth of a turn centred on straight up, matching a piece before its own rotation. Its
    // radius of 240 is a little more than the wheel's 235.5 in a picture of the same size.
    p.fill([](glm::vec2 q) { return sdWedge(q, 240.0f, kPi / 2 - kPi / 6, kPi / 2 + kPi / 6); }, kWhite);
    return p.take();
}

engine::RgbaImage pointer() {
    UiPainter p(96, 112);
    const std::vector<glm::vec2> tip = {{-38, 44}, {38, 44}, {0, -46}};
    p.polygon({{-40, 40}, {40, 40}, {0, -52}}, kShadow);
    // Growing the triangle by 6 gives an even white rim with rounded corners, which reaches y -52
    // at the tip, still within the picture.
    p.fill([&](glm::vec2 q) { return UiPainter::sdPolygon(q, tip) - 6.0f; }, kWhite);
    p.fillGradient([&](glm::vec2 q) { return UiPainter::sdPolygon(q, tip); }, shade(kRed, 1.2f), shade(kRed, 0.85f));
    return p.take();
}

// --- stars and the book -----------------------------------------------------------------

engine::RgbaImage star(Rgba8 face) {
    UiPainter p(96);
    p.polygon(UiPainter::starPoints({0, -3}, 5, 45, 22), kShadow);
    p.polygon(UiPainter::starPoints({0, 0}, 5, 45, 22), kWhite);
    // The face is a smaller star on the white one, 36 against 45 at the tips, so the white shows
    // as an outline.
    const auto pts = UiPainter::starPoints({0, 0}, 5, 36, 17);
    p.fillGradient([&](glm::vec2 q) { return UiPainter::sdPolygon(q, pts); }, shade(face, 1.3f), shade(face, 0.85f));
    return p.take();
}

engine::RgbaImage card() {
    UiPainter p(96);
    p.box({0, -3}, {44, 43}, 16, kShadow);
    p.box({0, 0}, {44, 44}, 16, {236, 222, 196, 255});
    p.box({0, 0}, {40, 40}, 13, kWhite);
    return p.take();
}

engine::RgbaImage stamp() {
    // A rosette: a scalloped red seal, a white ring and a gold star.
    UiPainter p(256);
    // Twenty-four tips whose radius only changes between 120 and 106 read as a scalloped edge
    // rather than as a star.
    const auto scallop = UiPainter::starPoints({0, 0}, 24, 120, 106);
    p.fill([&](glm::vec2 q) { return UiPainter::sdPolygon(q + glm::vec2(0, 4), scallop); }, kShadow);
    p.fillGradient([&](glm::vec2 q) { return UiPainter::sdPolygon(q, scallop); }, shade(kRed, 1.15f),
                   shade(kRed, 0.85f));
    p.ring({0, 0}, 88, 8, kWhite);
    p.polygon(UiPainter::starPoints({0, 0}, 5, 66, 30), kWhite);
    p.polygon(UiPainter::starPoints({0, 0}, 5, 54, 24), kYellow);
    return p.take();
}

engine::RgbaImage tag() {
    UiPainter p(240, 84);
    p.box({0, -3}, {114, 36}, 18, kShadow);
    p.box({0, 0}, {114, 36}, 18, shade(kPurple, 0.8f));
    p.box({0, 0}, {106, 28}, 14, kPurple);
    p.disc({-92, 0}, 7, kWhite);
    return p.take();
}

engine::RgbaImage tape() {
    UiPainter p(240, 72);
    // Torn ends: a zigzag on either side.
    std::vector<glm::vec2> v;
    // The left edge is walked upwards and the right edge downwards, so the outline closes without
    // crossing itself. Odd points step 8 pixels inwards, which makes the teeth.
    for (int i = 0; i <= 6; ++i) v.push_back({-112.0f + (i % 2) * 8.0f, -30.0f + 10.0f * i});
    for (int i = 0; i <= 6; ++i) v.push_back({112.0f - (i % 2) * 8.0f, 30.0f - 10.0f * i});
    p.polygon(v, {255, 236, 150, 220});
    return p.take();
}

// There is no default label, so a compiler can warn when a new sprite has no picture. Count is not
// a sprite and gives an empty image.
engine::RgbaImage draw(MilesSprite s) {
    switch (s) {
        case MilesSprite::Board: return board();
        case MilesSprite::TitleRibbon: return titleRibbon();
        case MilesSprite::GaugeFrame: return gaugeFrame();
        case MilesSprite::GaugeBar: return gaugeBar();
        case MilesSprite::GaugeFlash: return gaugeFlash();
        case MilesSprite::GaugeGoal: return wheelIcon(160, true);
        case MilesSprite::Bubble: return bubble(256, 96, false);
        case MilesSprite::HandleBubble: return bubble(128, 112, true);
        case MilesSprite::BtnBack: return backButton();
        case MilesSprite::BtnCollection: return collectionButton();
        case MilesSprite::BtnClose: return closeButton();
        case MilesSprite::BtnPrev: return pageButton(false);
        case MilesSprite::BtnNext: return pageButton(true);
        case MilesSprite::BtnStop: return stopButton(true);
        case MilesSprite::BtnStopDisable: return stopButton(false);
        case MilesSprite::BtnReward: return rewardButton();
        case MilesSprite::RewardWhite: return rewardWhite();
        case MilesSprite::RewardLight: return rewardLight();
        case MilesSprite::Wheel: return wheelIcon(512, false);
        case MilesSprite::WheelRim: return wheelRim();
        case MilesSprite::PieceLight: return pieceLight();
        case MilesSprite::Pointer: return pointer();
        case MilesSprite::StarOn: return star(kYellow);
        case MilesSprite::StarOff: return star({196, 196, 206, 255});
        case MilesSprite::Card: return card();
        case MilesSprite::Stamp: return stamp();
        case MilesSprite::Tag: return tag();
        case MilesSprite::Tape: return tape();
        case MilesSprite::Flare1:
        case MilesSprite::Flare3:
        case MilesSprite::Flare4: return drawMilesFlare(s);
        case MilesSprite::Count: break;
    }
    return {};
}

// Nine-slice insets of the pictures that stretch.
glm::ivec4 borderOf(MilesSprite s) {
    // An inset must take in the whole rounded corner, or stretching would distort it. The card's
    // corner ends 4 + 16 = 20 pixels in, within 28; the gauge frame's ends 4 + 44 = 48 in, exactly
    // its inset. Change these together with the shapes.
    switch (s) {
        case MilesSprite::Board: return glm::ivec4(64);
        case MilesSprite::GaugeFrame: return {48, 48, 48, 48};
        case MilesSprite::GaugeFlash: return {32, 32, 32, 32};
        case MilesSprite::Bubble: return {40, 40, 40, 40};
        case MilesSprite::Card: return glm::ivec4(28);
        default: return glm::ivec4(0);
    }
}

}  // namespace

const char* milesSpriteName(MilesSprite sprite) {
    const int i = static_cast<int>(sprite);
    // Count and values outside the enum give an empty name instead of reading past the table.
    return i >= 0 && i < static_cast<int>(MilesSprite::Count) ? kNames[i] : "";
}

std::string milesSprite(MilesSprite sprite) { return milesPicture(milesSpriteName(sprite)); }

std::string milesPicture(std::string_view name) { return std::string(kMilesAtlas) + "/" + std::string(name); }

void addMilesPicture(engine::TextureAtlas& atlas, MilesSprite sprite) {
    atlas.add(milesSpriteName(sprite), draw(sprite), borderOf(sprite));
}

// Call this after the last picture has been added, as buildMilesAtlas does; the result is what the
// atlas's build reports.
bool packMilesAtlas(engine::TextureAtlas& atlas) { return atlas.build(2048); }

std::shared_ptr<engine::TextureAtlas> buildMilesAtlas() {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    // Walks the enum by number, which relies on its values running from 0 without gaps up to
    // Count.
    for (int i = 0; i < static_cast<int>(MilesSprite::Count); ++i) addMilesPicture(*atlas, static_cast<MilesSprite>(i));
    addMilesResultPictures(*atlas);
    packMilesAtlas(*atlas);
    return atlas;
}

std::shared_ptr<const engine::TextureAtlas> registerMilesArt(engine::TextureLibrary& library) {
    // An atlas already stored under this name is returned as it is, including one that was built a
    // piece at a time. Otherwise the whole set is drawn within this call.
    if (auto existing = library.atlas(kMilesAtlas)) return existing;
    auto atlas = buildMilesAtlas();
    library.addAtlas(kMilesAtlas, atlas);
    return atlas;
}

}  // namespace Velorin::Kivuto
