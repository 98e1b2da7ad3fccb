/*
 * Paints the picture for a stage's card, shape by shape, in code. Each card is built from back to
 * front: sky and ground, a scene chosen by the stage number, then rails, train and frame, and at
 * last the corners are cleared. The scene painters share nothing but the painter they draw on, so
 * within them the order of calls alone decides what covers what. Coordinates count from the middle
 * of the card with y pointing up, and most heights are given relative to the horizon.
 */
#include "content/ui/stage_card_art.h"

#include <cmath>

#include "content/ui/art_palette.h"
#include "content/ui/ui_painter.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;
using namespace art_palette;

constexpr Rgba8 kGrass{120, 200, 90, 255};
constexpr float kPi = 3.14159265f;
// Half the card's width and height, so the visible area runs from -kW to kW and from -kH to kH.
constexpr float kW = kStageCardWidth * 0.5f, kH = kStageCardHeight * 0.5f;
constexpr float kGroundY = -28.0f;  // the horizon
constexpr float kRailY = -78.0f;    // the rail across the front

// Each stage has a frame colour of its own, so a child finds "the pink one" again.
constexpr Rgba8 kFrames[8] = {{250, 170, 60, 255}, {110, 190, 80, 255},  {90, 140, 230, 255}, {60, 180, 200, 255},
                              {235, 110, 170, 255}, {200, 130, 80, 255}, {140, 140, 160, 255}, {150, 100, 220, 255}};

// The point at is the middle of the foot, and s scales everything. With s = 56 the walls are 56
// wide and 39.2 high; the roof starts at 38.1, just below their top, so no sky shows between, and
// peaks at 64.4.
void house(UiPainter& p, glm::vec2 at, float s, Rgba8 wall, Rgba8 roof) {
    p.box(at + glm::vec2(0, s * 0.35f), glm::vec2(s * 0.5f, s * 0.35f), 2, wall);
    p.polygon({at + glm::vec2(-s * 0.62f, s * 0.68f), at + glm::vec2(0, s * 1.15f), at + glm::vec2(s * 0.62f, s * 0.68f)}, roof);
    p.box(at + glm::vec2(0, s * 0.2f), glm::vec2(s * 0.12f, s * 0.2f), 2, shade(roof, 0.7f));
    p.box(at + glm::vec2(s * 0.3f, s * 0.45f), glm::vec2(s * 0.1f), 2, {200, 236, 255, 255});
}

void tree(UiPainter& p, glm::vec2 at, float s) {
    p.box(at + glm::vec2(0, s * 0.2f), glm::vec2(s * 0.08f, s * 0.2f), 1, {140, 95, 60, 255});
    p.disc(at + glm::vec2(0, s * 0.6f), s * 0.32f, {60, 160, 80, 255});
    p.disc(at + glm::vec2(-s * 0.1f, s * 0.7f), s * 0.18f, {90, 190, 100, 255});
}

void sun(UiPainter& p, glm::vec2 at) {
    p.disc(at, 20, {255, 226, 110, 255});
    p.disc(at, 14, {255, 244, 170, 255});
}

void cloud(UiPainter& p, glm::vec2 at) {
    // Each vec3 packs an x offset, a y offset and a radius.
    for (glm::vec3 c : {glm::vec3(-14, 0, 11), glm::vec3(0, 6, 14), glm::vec3(15, 0, 10)})
        p.disc(at + glm::vec2(c.x, c.y), c.z, {255, 255, 255, 235});
}

// A short train on the front rail: a lead car with a window band and a car behind.
void train(UiPainter& p, float x, Rgba8 colour) {
    // Places the body's lower edge 4 above kRailY, while the wheels reach 4 below it and so meet
    // the rail. The whole train spans x - 98 to x + 34.
    const float y = kRailY + 16;
    p.box({x, y}, {30, 12}, 6, colour);
    p.box({x + 24, y + 2}, {10, 8}, 5, shade(colour, 1.2f));
    p.box({x - 2, y + 3}, {20, 4}, 2, {200, 236, 255, 255});
    p.box({x - 68, y}, {30, 12}, 5, shade(colour, 0.9f));
    p.box({x - 68, y + 3}, {22, 4}, 2, {200, 236, 255, 255});
    p.box({x - 36, y - 4}, {5, 3}, 1, kInk);
    for (float wx : {x - 86.0f, x - 50.0f, x - 16.0f, x + 18.0f}) p.disc({wx, kRailY + 2}, 6, kInk);
}

void rails(UiPainter& p) {
    // Sleepers are 10 wide and 22 apart. They go first so that the rail covers their upper edge.
    for (float x = -kW + 10; x < kW; x += 22) p.box({x, kRailY - 6}, {5, 4}, 1, {150, 105, 70, 255});
    p.box({0, kRailY - 2}, {kW, 2.5f}, 1, {120, 124, 136, 255});
}

void landscape(UiPainter& p, Rgba8 ground) {
    // Fills take a signed distance, negative inside the shape. In the fills below, std::max of two
    // distances keeps their overlap, and a minus sign turns a shape into a hole.
    p.fillGradient([](glm::vec2 q) { return UiPainter::sdBox(q, {0, 0}, {kW, kH}, 0); }, {150, 210, 250, 255},
                   {210, 238, 255, 255});
    // Centred kH below the horizon with half height kH, so its top edge is the horizon and it
    // reaches past the card's lower edge.
    p.box({0, kGroundY - kH}, {kW, kH}, 0, ground);
    // A low hill cut from a huge disc: radius 272 around a point 260 below the horizon rises 12
    // above it at x = -60, and meets it about 80 to either side.
    p.fill([](glm::vec2 q) { return std::max(UiPainter::sdDisc(q, {-60, kGroundY - 260}, 272), -kH - q.y); },
           shade(ground, 1.08f));
}

// The houses stand 4 to 8 below the horizon, so their feet are on the grass instead of on its
// edge.
void littleTown(UiPainter& p) {
    sun(p, {110, 70});
    cloud(p, {-90, 70});
    house(p, {-105, kGroundY - 4}, 46, {255, 240, 220, 255}, kRed);
    house(p, {-40, kGroundY - 8}, 56, {255, 250, 235, 255}, kBlue);
    house(p, {30, kGroundY - 4}, 44, {255, 236, 210, 255}, kOrange);
    house(p, {95, kGroundY - 6}, 50, {250, 246, 236, 255}, kGreen);
    tree(p, {-140, kGroundY - 10}, 40);
    tree(p, {135, kGroundY - 14}, 36);
}

void windmillFarm(UiPainter& p) {
    sun(p, {-110, 72});
    for (int i = 0; i < 5; ++i)
        p.box({0, kGroundY - 12 - i * 7.0f}, {kW, 2.0f}, 0, {170, 215, 100, 255});  // field rows
    // The windmill: a tower and four sails.
    const glm::vec2 hub(70, 40);
    p.polygon({{52, kGroundY - 6}, {62, 40}, {78, 40}, {88, kGroundY - 6}}, {245, 240, 228, 255});
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees sets the sails as an X. The thinner white stroke leaves an orange
        // border, and the hub drawn afterwards hides where the sails meet.
        const float a = kPi / 4 + i * kPi / 2;
        const glm::vec2 d(std::cos(a), std::sin(a));
        p.stroke(hub, hub + d * 52.0f, 12, {230, 140, 70, 255});
        p.stroke(hub + d * 14.0f, hub + d * 50.0f, 6, kWhite);
    }
    p.disc(hub, 7, kInk);
    // A red barn.
    p.box({-70, kGroundY + 14}, {34, 26}, 2, kRed);
    p.polygon({{-108, kGroundY + 38}, {-70, kGroundY + 66}, {-32, kGroundY + 38}}, shade(kRed, 0.75f));
    p.box({-70, kGroundY + 6}, {10, 18}, 1, kWhite);
}

void cityLandmarks(UiPainter& p) {
    cloud(p, {100, 76});
    const Rgba8 glass{170, 200, 235, 255};
    // Each vec3 is x, full height and half width; centring the box at half its height stands it on
    // the horizon.
    for (glm::vec3 b : {glm::vec3(-120, 60, 20), glm::vec3(-80, 90, 18), glm::vec3(70, 80, 22), glm::vec3(115, 54, 20)}) {
        p.box({b.x, kGroundY + b.y * 0.5f}, {b.z, b.y * 0.5f}, 2, shade(glass, 0.85f));
        // Window rows every 14 units, stopping short of the roof: the building 60 high gets rows
        // at 10, 24, 38 and 52, the one 90 high gets six.
        for (float wy = kGroundY + 10; wy < kGroundY + b.y - 6; wy += 14)
            p.box({b.x, wy}, {b.z - 6, 3}, 1, {240, 250, 255, 255});
    }
    // A tall tower with a round deck.
    p.polygon({{-22, kGroundY}, {-4, 88}, {4, 88}, {22, kGroundY}}, {230, 90, 70, 255});
    p.disc({0, 50}, 14, {250, 250, 250, 255});
    p.box({0, 50}, {14, 4}, 2, {230, 90, 70, 255});
    p.stroke({0, 88}, {0, 104}, 3, kInk);
}

void waterside(UiPainter& p) {
    sun(p, {115, 72});
    // Covers y from -70 to -30, which leaves a strip of grass between the water and the rail.
    p.box({0, kGroundY - 22}, {kW, 20}, 0, {70, 160, 225, 255});
    for (float x = -140; x < kW; x += 40) p.box({x, kGroundY - 18}, {10, 1.5f}, 1, {220, 240, 255, 255});
    // A boat with a sail.
    p.polygon({{-110, kGroundY - 14}, {-50, kGroundY - 14}, {-62, kGroundY - 28}, {-98, kGroundY - 28}}, kRed);
    p.polygon({{-80, kGroundY - 12}, {-80, kGroundY + 38}, {-56, kGroundY - 12}}, kWhite);
    // A bridge: an arch over the water.
    p.fill([](glm::vec2 q) {
        // Negated, so it keeps only what is outside the disc. The disc's top is 12 above the
        // horizon and the deck's is 24, which leaves 12 of bridge over the crown and a pier on
        // each side.
        const float arch = -(UiPainter::sdDisc(q, {70, kGroundY - 40}, 52));
        const float deck = UiPainter::sdBox(q, {70, kGroundY + 6}, {62, 18}, 3);
        return std::max(deck, arch);
    }, {235, 180, 90, 255});
    p.box({70, kGroundY + 26}, {64, 3}, 1, shade(kOrange, 0.8f));
}

void amusementPark(UiPainter& p) {
    cloud(p, {-100, 78});
    const glm::vec2 c(60, 34);
    p.ring(c, 52, 5, {235, 110, 170, 255});
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const glm::vec2 d(std::cos(a), std::sin(a));
        p.stroke(c, c + d * 50.0f, 3, {240, 180, 210, 255});
        const Rgba8 seats[] = {kRed, kYellow, kBlue, kGreen};
        // The 6 units are taken straight down, not along the spoke, so each cabin hangs upright
        // wherever it is on the wheel. Opposite cabins share a colour, as i and i + 4 pick the
        // same seat.
        p.box(c + d * 52.0f - glm::vec2(0, 6), {7, 6}, 2, seats[i % 4]);
    }
    p.disc(c, 8, kInk);
    p.polygon({{c.x - 26, kGroundY - 4}, {c.x, c.y}, {c.x + 26, kGroundY - 4}}, {120, 110, 140, 255});
    // A striped tent.
    for (int i = 0; i < 6; ++i) {
        // Six triangles with one shared tip and feet 14 wide, side by side from -130 to -46, which
        // puts the tip at -88 over the middle.
        const float x0 = -130 + i * 14.0f;
        p.polygon({{x0, kGroundY}, {-88, kGroundY + 56}, {x0 + 14, kGroundY}}, i % 2 ? kWhite : kRed);
    }
    p.box({-88, kGroundY + 60}, {2, 6}, 1, kInk);
}

void oldTown(UiPainter& p) {
    sun(p, {-120, 70});
    const Rgba8 stone{225, 210, 185, 255};
    // A castle: a keep between two towers, battlements on top.
    p.box({40, kGroundY + 32}, {44, 32}, 1, stone);
    // The towers overlap the keep's sides by 10 units, so they are painted after it.
    for (float tx : {-10.0f, 90.0f}) {
        p.box({tx, kGroundY + 42}, {16, 42}, 1, shade(stone, 0.92f));
        p.polygon({{tx - 20, kGroundY + 84}, {tx, kGroundY + 118}, {tx + 20, kGroundY + 84}}, {170, 80, 60, 255});
    }
    // Six blocks, 8 wide with gaps of 6, sitting on the keep's top edge at 64.
    for (float bx = 6; bx <= 76; bx += 14) p.box({bx, kGroundY + 68}, {4, 4}, 0, stone);
    p.fill([](glm::vec2 q) { return std::max(UiPainter::sdBox(q, {40, kGroundY + 12}, {12, 14}, 0),
                                             UiPainter::sdDisc(q, {40, kGroundY + 14}, 12) - 6); },
           {120, 80, 60, 255});
    house(p, {-90, kGroundY - 4}, 44, stone, {170, 80, 60, 255});
    tree(p, {-135, kGroundY - 10}, 36);
}

void factorySite(UiPainter& p) {
    cloud(p, {-20, 80});
    // A factory with saw-tooth roofs and a smoking chimney.
    p.box({-80, kGroundY + 20}, {56, 20}, 1, {190, 190, 205, 255});
    for (int i = 0; i < 4; ++i) {
        // Four teeth of 28 make 112, the full width of the hall below; change one and the other
        // must follow.
        const float x0 = -136 + i * 28.0f;
        p.polygon({{x0, kGroundY + 40}, {x0 + 28, kGroundY + 40}, {x0 + 28, kGroundY + 60}}, {150, 150, 170, 255});
    }
    p.box({-30, kGroundY + 50}, {8, 50}, 1, {200, 90, 80, 255});
    // Each puff is x, height above the horizon and radius; they grow and drift to the right as
    // they rise.
    for (glm::vec3 s : {glm::vec3(-26, 112, 9), glm::vec3(-14, 124, 12), glm::vec3(4, 134, 14)})
        p.disc({s.x, kGroundY + s.y}, s.z, {235, 235, 240, 230});
    // A yellow crane over a building site.
    p.box({80, kGroundY + 50}, {5, 50}, 1, kYellow);
    p.box({70, kGroundY + 100}, {58, 5}, 1, kYellow);
    // The cable runs from the jib down to 50, just inside the load, whose top is at 52.
    p.stroke({120, kGroundY + 98}, {120, kGroundY + 50}, 2, kInk);
    p.box({120, kGroundY + 44}, {10, 8}, 1, kOrange);
    p.box({50, kGroundY + 10}, {22, 10}, 1, {200, 150, 110, 255});
}

void grandTour(UiPainter& p) {
    sun(p, {-130, 76});
    // Mountains with snow caps, a tunnel in the big one.
    auto mountain = [&](float x, float w, float h, Rgba8 c) {
        p.polygon({{x - w, kGroundY}, {x, kGroundY + h}, {x + w, kGroundY}}, c);
        // At 0.7 of the height a mountain has 0.3 of its width left, so the cap's lower corners
        // lie exactly on the slopes. With w = 100 and h = 128 the cap starts at 89.6 and is 60
        // wide.
        p.polygon({{x - w * 0.3f, kGroundY + h * 0.7f}, {x, kGroundY + h}, {x + w * 0.3f, kGroundY + h * 0.7f}}, kWhite);
    };
    mountain(-70, 80, 100, {120, 150, 170, 255});
    mountain(70, 100, 128, {100, 130, 160, 255});
    p.fill([](glm::vec2 q) { return std::max(UiPainter::sdBox(q, {70, kGroundY + 8}, {22, 16}, 0),
                                             UiPainter::sdDisc(q, {70, kGroundY + 10}, 22) - 8); },
           {40, 40, 55, 255});
    tree(p, {-140, kGroundY - 8}, 34);
    tree(p, {140, kGroundY - 8}, 30);
    house(p, {-10, kGroundY - 6}, 36, {255, 244, 228, 255}, kPurple);
}

}  // namespace

// Accepts any number: outside 1 to 8 the card shows the bare landscape with rails, a train and a
// white frame. A new stage needs a case here, a frame colour, and a wider range in known.
engine::RgbaImage drawStageCard(int stageNumber) {
    UiPainter p(kStageCardWidth, kStageCardHeight);
    const bool known = stageNumber >= 1 && stageNumber <= 8;
    landscape(p, kGrass);
    switch (stageNumber) {
        case 1: littleTown(p); break;
        case 2: windmillFarm(p); break;
        case 3: cityLandmarks(p); break;
        case 4: waterside(p); break;
        case 5: amusementPark(p); break;
        case 6: oldTown(p); break;
        case 7: factorySite(p); break;
        case 8: grandTour(p); break;
        default: break;
    }
    rails(p);
    // The check on known keeps the index within the eight colours.
    const Rgba8 frame = known ? kFrames[stageNumber - 1] : kWhite;
    // Odd stages have the train further right, even ones further left, so neighbouring cards
    // differ.
    train(p, stageNumber % 2 ? 40.0f : -20.0f, shade(frame, 0.9f));
    // The frame: a thick rounded border of the stage's colour with a white rim inside.
    p.fill([](glm::vec2 q) {
        // Outer shape minus inner shape leaves a band 14 wide.
        const float outer = UiPainter::sdBox(q, {0, 0}, {kW, kH}, 22);
        const float inner = UiPainter::sdBox(q, {0, 0}, {kW - 14, kH - 14}, 12);
        return std::max(outer, -inner);
    }, frame);
    p.fill([](glm::vec2 q) {
        // A band from 12 to 16 in from the edge. It overlaps the last 2 units of the coloured
        // frame, so no landscape shows between them, and must therefore be painted after it.
        const float outer = UiPainter::sdBox(q, {0, 0}, {kW - 12, kH - 12}, 13);
        const float inner = UiPainter::sdBox(q, {0, 0}, {kW - 16, kH - 16}, 10);
        return std::max(outer, -inner);
    }, kWhite);
    // Round the picture's outer corners off: clear what lies outside the frame.
    engine::RgbaImage img = p.take();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Turns a pixel into painter coordinates: half a pixel reaches its centre, and y is
            // flipped because row 0 is the top.
            const glm::vec2 q(x + 0.5f - kW, kH - (y + 0.5f));
            const float d = UiPainter::sdBox(q, {0, 0}, {kW, kH}, 22);
            // Uses the frame's own radius of 22. The half-unit margin spares pixels right on the
            // curve, while the corner pixel, about 8.4 outside, becomes transparent.
            if (d > 0.5f) img.set(x, y, {0, 0, 0, 0});
        }
    return img;
}

}  // namespace Velorin::Kivuto
