/*
 * Builds the mesh of one railway car, part by part, from a livery and its shape settings.
 * buildCarBody hands a boiler lead or a hood end whole to its own function; other cars get a
 * common box, stripe, windows, doors and roof, then a cab or gangway, roof gear, skirt and bogies.
 * The car runs along z from back to front, with y = 0 on the rails. A cab takes its length out of
 * the front end, so cabLength and the front functions must agree. Flat parts sit at slightly
 * different distances from the wall to avoid flicker.
 */
#include "content/models/train_bodies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/models/palette.h"

namespace Velorin::Kivuto {
namespace {

constexpr float kFloor = kCarFloor;
constexpr float kWidth = kCarWidth;

// Everything stays within 2 above the rails: the train editor's pictures are framed to it.
float topOf(const TrainLivery& l) {
    // Tested before the style, so a double-deck tram still gets the full 1.8. With its 0.14 of
    // arched roof that comes to 1.94.
    if (l.shape.roof == RoofShape::DOUBLE_DECK) return 1.8f;
    // Trams are lower to leave room for the trolley pole: 1.42 plus an arched roof of 0.14 plus
    // 0.37 of pole and wheel makes 1.93.
    if (l.style == TrainStyle::TRAM) return 1.42f;
    return 1.5f;
}

// A flat part on one side of the body (s = +1 the +x side), facing out, at z along the car.
glm::mat4 sideAt(float s, float z, float y, float out = 0.0f) {
    // The turn swings a panel that faces +z round to face +x or -x. The fixed 0.01 lifts it off
    // the wall, and out stacks further layers: glass at 0, pillars at 0.004, doors at 0.008 and
    // door windows at 0.012. Parts that overlap need different values here.
    return translate({s * (kWidth * 0.5f + 0.01f + out), y, z}) * rotateY(s * 90.0f);
}

// ---- running gear ----------------------------------------------------------------------

void bogies(MeshBuilder& b, float back, float front) {
    // A bogie centre sits 0.55 in from either end; the frame is 0.8 long, so it stops 0.15 short
    // of the end of the range it is given.
    for (float zc : {back + 0.55f, front - 0.55f}) {
        b.box(translate({0, 0.27f, zc}), {0.9f, 0.18f, 0.8f}, palette::kDarkGrey);
        // Two axles with a wheel on either side. The wheel's centre height of 0.16 * 0.866 is the
        // distance from a hexagon's centre to its flat, and the inner shift of -0.05 centres the
        // 0.1 long cylinder on its axle.
        for (float dz : {-0.25f, 0.25f})
            for (float x : {-0.38f, 0.38f})
                // The hexagon's flat rests on the rail.
                b.cylinder(translate({x, 0.16f * 0.866f, zc + dz}) * rotateZ(90.0f) * translate({0, -0.05f, 0}), 0.16f, 0.1f, 6,
                           palette::kBlack);
    }
}

void skirt(MeshBuilder& b, const TrainLivery& l, float back, float front) {
    // The panel is 0.06 thick and centred 0.03 inside the side, so its outer face is level with
    // the body. It hangs from the floor down to 0.17 and stops 0.125 short at both ends.
    for (float s : {1.0f, -1.0f})
        b.box(translate({s * (kWidth * 0.5f - 0.03f), (0.17f + kFloor) * 0.5f, (back + front) * 0.5f}),
              {0.06f, kFloor - 0.17f, front - back - 0.25f}, l.stripe);
}

// ---- sides -----------------------------------------------------------------------------

// One row of windows along both sides from z0 to z1, centred at height y.
void windowRow(MeshBuilder& b, const TrainLivery& l, float z0, float z1, float y, float h) {
    // A long cab can leave too little straight wall for even one window; such a row is left out.
    if (z1 - z0 < 0.3f) return;
    // Rounding down keeps windows from crowding: a row of 2.6 gives 4.7, so 4 windows with a step
    // of 0.65. A row shorter than 0.55 still gets one.
    const int n = std::max(1, static_cast<int>((z1 - z0) / 0.55f));
    const float step = (z1 - z0) / static_cast<float>(n);
    for (float s : {1.0f, -1.0f}) {
        switch (l.shape.windows) {
            case WindowShape::BAND:
                // One long glazed band with slim pillars.
                b.panel(sideAt(s, (z0 + z1) * 0.5f, y), z1 - z0, h, l.window);
                // Pillars stand only at the inner divisions, so n = 4 draws three. They are 0.004
                // in front of the glass, or the two would share a plane.
                for (int i = 1; i < n; ++i) b.panel(sideAt(s, z0 + step * i, y, 0.004f), 0.06f, h, l.body);
                break;
            case WindowShape::SQUARE:
                // The pane takes 68% of its step and the rest stays wall: a step of 0.65 gives
                // 0.44 of glass.
                for (int i = 0; i < n; ++i) b.panel(sideAt(s, z0 + step * (i + 0.5f), y), step * 0.68f, h, l.window);
                break;
            case WindowShape::ROUND:
                // Portholes are short cylinders turned to point outwards, starting 0.005 inside
                // the wall and ending 0.015 outside it. The radius is 0.15 for the usual height of
                // 0.32, but 0.143 for the 0.26 high rows of a double-decker.
                for (int i = 0; i < n; ++i)
                    b.cylinder(translate({s * (kWidth * 0.5f - 0.005f), y, z0 + step * (i + 0.5f)}) * rotateZ(s * -90.0f),
                               std::min(0.15f, h * 0.55f), 0.02f, 8, l.window);
                break;
        }
    }
}

void doors(MeshBuilder& b, const TrainLivery& l, float back, float front, float top) {
    const int n = l.shape.doors;
    if (n <= 0) return;
    const glm::vec4 door = l.style == TrainStyle::COMMUTER ? palette::kSilver
                           : l.style == TrainStyle::STEAM  ? palette::kDarkBrown
                                                           : l.stripe;
    // The cap at 1.5 keeps a double-decker's doors on its lower deck. The door starts 0.06 above
    // the floor and ends 0.16 below the capped top, at 1.34 for a normal car and 1.26 for a tram.
    const float h = std::min(top, 1.5f) - kFloor - 0.22f, y = kFloor + 0.06f + h * 0.5f;
    for (int i = 0; i < n; ++i) {
        // Doors stand in the middle of n equal sections, so two doors fall at a quarter and three
        // quarters of the length. Windows are not spaced around them; the door's larger offset
        // simply covers the glass behind it.
        const float z = back + (front - back) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        for (float s : {1.0f, -1.0f}) {
            b.panel(sideAt(s, z, y, 0.008f), 0.34f, h, door);
            b.panel(sideAt(s, z, y + h * 0.22f, 0.012f), 0.2f, h * 0.3f, l.window);
        }
    }
}

// ---- roofs -----------------------------------------------------------------------------

void arch(MeshBuilder& b, const glm::vec4& c, float z0, float z1, float base, float w, float rise) {
    std::vector<glm::vec2> outline;
    constexpr int kSteps = 6;
    // Seven points from +x to -x trace half an ellipse. With a rise of 0.14 the first lies at the
    // base, the second about 0.104 above it and the fourth, in the middle, at the full 0.14.
    for (int i = 0; i <= kSteps; ++i) {
        const float x = w * 0.5f - w * static_cast<float>(i) / kSteps;
        const float q = 2.0f * x / w;
        // The max keeps a rounding error at the two ends from reaching sqrt as a negative number,
        // which would give NaN.
        outline.push_back({x, base + rise * std::sqrt(std::max(0.0f, 1.0f - q * q))});
    }
    // Two corners 0.06 below the base close the outline and sink the roof into the body, so no
    // slit shows along the eaves.
    outline.push_back({-w * 0.5f, base - 0.06f});
    outline.push_back({w * 0.5f, base - 0.06f});
    b.extrude(translate({0, 0, (z0 + z1) * 0.5f}), outline, z1 - z0, c);
}

void roof(MeshBuilder& b, const TrainLivery& l, float back, float front, float top) {
    const float len = front - back, mid = (back + front) * 0.5f;
    switch (l.shape.roof) {
        case RoofShape::FLAT:
            // The slab runs from 0.02 below top to 0.08 above it. roofTop returns these upper
            // heights for the roof gear, so a change to a roof here has to be made there too.
            b.box(translate({0, top + 0.03f, mid}), {kWidth - 0.22f, 0.1f, len - 0.3f}, l.roof, 0.04f);
            b.box(translate({0, top + 0.14f, mid - len * 0.2f}), {0.5f, 0.14f, 0.55f}, palette::kLightGrey);
            break;
        case RoofShape::ARCHED:
        case RoofShape::DOUBLE_DECK: arch(b, l.roof, back + 0.06f, front - 0.06f, top, kWidth, 0.14f); break;
        case RoofShape::CLERESTORY: {
            b.box(translate({0, top + 0.03f, mid}), {kWidth - 0.16f, 0.1f, len - 0.2f}, l.roof, 0.04f);
            b.box(translate({0, top + 0.12f, mid}), {0.5f, 0.12f, len - 0.8f}, l.roof);
            // One small pane for about 0.45 of raised roof, and at least one: a car of length 4
            // has 3.2 of it, giving 7 panes a side.
            const int n = std::max(1, static_cast<int>((len - 0.8f) / 0.45f));
            for (int i = 0; i < n; ++i)
                for (float s : {1.0f, -1.0f})
                    b.panel(translate({s * 0.256f, top + 0.12f, back + 0.4f + (len - 0.8f) * (i + 0.5f) / n}) *
                                rotateY(s * 90.0f),
                            0.22f, 0.08f, l.window);
            break;
        }
    }
}

// ---- on the roof -----------------------------------------------------------------------

// A square rod of thickness t from a to b.
void rod(MeshBuilder& b, glm::vec3 a, glm::vec3 c, float t, const glm::vec4& colour) {
    const glm::vec3 d = c - a;
    const float len = glm::length(d);
    // A rod without length has no direction; dividing by len below would fill the matrix with NaN.
    if (len < 1e-4f) return;
    const glm::vec3 z = d / len;
    // The side axis comes from crossing the rod with world up. For a nearly vertical rod that
    // product shrinks towards zero and cannot be normalised, so the x axis stands in for up.
    const glm::vec3 x = glm::normalize(glm::cross(std::abs(z.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), z));
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    // The box is centred on its origin, so it is placed at the midpoint and stretched by len along
    // its own z.
    m[3] = glm::vec4((a + c) * 0.5f, 1);
    b.box(m, {t, t, len}, colour);
}

float roofTop(const TrainLivery& l, float top) {
    switch (l.shape.roof) {
        case RoofShape::FLAT: return top + 0.08f;
        case RoofShape::CLERESTORY: return top + 0.18f;
        default: return top + 0.14f;
    }
}

void topGear(MeshBuilder& b, const TrainLivery& l, float z, float top) {
    const float y = roofTop(l, top);
    const glm::vec4 c = palette::kDarkGrey;
    switch (l.shape.top) {
        case TopGear::DIAMOND_PANTOGRAPH: {
            b.box(translate({0, y + 0.03f, z}), {0.55f, 0.06f, 0.35f}, c);
            // A diamond of four arms under the contact bar.
            const glm::vec3 foot0(0, y + 0.06f, z - 0.2f), foot1(0, y + 0.06f, z + 0.2f);
            const glm::vec3 knee0(0, y + 0.16f, z - 0.26f), knee1(0, y + 0.16f, z + 0.26f), head(0, y + 0.28f, z);
            for (float x : {-0.18f, 0.18f}) {
                const glm::vec3 dx(x, 0, 0);
                // The lower arms cross: each foot joins the knee on the opposite side, and the
                // upper arms then lead from the knees to one head.
                rod(b, foot0 + dx, knee1 + dx, 0.035f, c);
                rod(b, foot1 + dx, knee0 + dx, 0.035f, c);
                rod(b, knee0 + dx, head + dx, 0.035f, c);
                rod(b, knee1 + dx, head + dx, 0.035f, c);
            }
            // The bar's top is at y + 0.32. On a clerestory roof of normal height that is 1.5 +
            // 0.18 + 0.32 = 2.0, the whole of the allowed height, so there is no room to raise it.
            b.box(translate({0, y + 0.3f, z}), {0.8f, 0.04f, 0.08f}, c);
            break;
        }
        case TopGear::ARM_PANTOGRAPH: {
            b.box(translate({0, y + 0.03f, z}), {0.5f, 0.06f, 0.3f}, c);
            // One arm folded at its knee, like a Z on its side.
            const glm::vec3 foot(0, y + 0.06f, z - 0.12f), knee(0, y + 0.18f, z + 0.24f), head(0, y + 0.28f, z - 0.08f);
            rod(b, foot, knee, 0.05f, c);
            rod(b, knee, head, 0.045f, c);
            b.box(translate(head + glm::vec3(0, 0.02f, 0)), {0.75f, 0.04f, 0.08f}, c);
            break;
        }
        case TopGear::EXHAUST:
            b.box(translate({0, y + 0.02f, z}), {0.62f, 0.05f, 0.55f}, c);
            for (float dz : {-0.14f, 0.14f}) b.cylinder(translate({0, y, z + dz}), 0.07f, 0.22f, 6, palette::kBlack);
            break;
        case TopGear::TROLLEY_POLE: {
            // The pole stands towards the front and leans back along the roof to the wire.
            const float zb = z + 1.25f;
            b.box(translate({0, y + 0.05f, zb}), {0.3f, 0.1f, 0.3f}, c);
            // The pole leans back 1.2 from a base 1.25 ahead of z, so its tip ends almost above z
            // itself. The caller must leave that much roof in front.
            const glm::vec3 base(0, y + 0.1f, zb), tip(0, y + 0.28f, zb - 1.2f);
            rod(b, base, tip, 0.07f, c);
            b.cylinder(translate(tip) * rotateZ(90.0f) * translate({0, -0.04f, 0}), 0.09f, 0.08f, 8, palette::kSilver);
            break;
        }
        default: break;
    }
}

// ---- ends ------------------------------------------------------------------------------

void lamps(MeshBuilder& b, float z, float y, bool rear, float spread = 0.33f) {
    // Colour tells the two ends of a train apart: red on the rear car, yellow on the lead.
    const glm::vec4 c = rear ? palette::kRed : palette::kYellow;
    for (float x : {-spread, spread}) b.sphere(translate({x, y, z}), 0.07f, 2, 5, c);
}

// A dark gangway door where cars meet.
void gangway(MeshBuilder& b, float z, bool facingFront) {
    b.panel(translate({0, 1.0f, z}) * rotateY(facingFront ? 0.0f : 180.0f), 0.5f, 0.8f, palette::kDarkGrey);
}

// How much of the car's front the cab replaces; buildCarBody shortens the straight body by this
// amount. The values for sloped, wedge and rounded cabs are repeated as the nose and cap lengths
// of the front functions, and a mismatch would leave a gap or an overlap. Zero means the front is
// put straight on the end of the box.
float cabLength(const TrainShape& s) {
    switch (s.cab) {
        case CabShape::SLOPED: return 0.35f;
        case CabShape::ROUNDED: return 0.45f;
        case CabShape::WEDGE: return 0.75f;
        case CabShape::BULLET: return s.noseLength;
        default: return 0.0f;
    }
}

// A raked front: upright below, the windscreen leaning back above (`nose` long).
void rakedFront(MeshBuilder& b, const TrainLivery& l, float front, float top, float nose, float knee, bool rear) {
    // Outline points are (distance ahead of the cab's start, height). The slope runs from a, the
    // top of the upright part at the very front, back to c at 30% of the nose length: 0.35 gives
    // 0.105.
    const glm::vec2 a(nose, kFloor + knee), c(nose * 0.3f, top - 0.04f);
    const glm::vec2 outline[] = {{0, kFloor}, {nose, kFloor}, a, c, {0, top}};
    // The turn makes the outline's x run forwards along the car, and the extrusion then fills the
    // width.
    b.extrude(translate({0, 0, front - nose}) * rotateY(-90.0f), outline, kWidth - 0.02f, l.body);
    const glm::vec2 d = c - a;
    // Perpendicular to the slope and pointing forwards and up, because d leads back and up. Its
    // length of 0.012 is how far the windscreen floats in front of the body.
    const glm::vec2 n = glm::normalize(glm::vec2(d.y, -d.x)) * 0.012f;
    // Gives the point a fraction t of the way up the slope, x across the car. The windscreen uses
    // t from 0.25 to 0.9, which leaves a rim of body colour below and above.
    auto at = [&](float t, float x) {
        const glm::vec2 q = a + d * t + n;
        return glm::vec3(x, q.y, front - nose + q.x);
    };
    b.quadFacing(glm::mat4(1.0f), at(0.25f, -0.42f), at(0.25f, 0.42f), at(0.9f, 0.42f), at(0.9f, -0.42f), {0, n.y, n.x},
                 l.window);
    b.box(translate({0, kFloor + knee * 0.55f, front - 0.02f}), {kWidth - 0.1f, 0.09f, 0.04f}, l.stripe);
    lamps(b, front, kFloor + 0.14f, rear);
}

void flatFront(MeshBuilder& b, const TrainLivery& l, float front, float top, bool rear) {
    // The cap at 1.5 puts a double-decker's driver at the normal height, 1.1; the line below adds
    // a second window for its upper deck, centred at 1.5.
    const float screenY = std::min(top, 1.5f) - 0.4f;
    b.panel(translate({0, screenY, front + 0.005f}), 0.85f, 0.42f, l.window);
    if (l.shape.roof == RoofShape::DOUBLE_DECK) b.panel(translate({0, top - 0.3f, front + 0.005f}), 0.7f, 0.3f, l.window);
    b.panel(translate({0, kFloor + 0.28f, front + 0.006f}), 0.9f, 0.12f, l.stripe);
    b.box(translate({0, kFloor + 0.05f, front + 0.03f}), {kWidth - 0.2f, 0.12f, 0.08f}, palette::kDarkGrey);
    lamps(b, front + 0.01f, kFloor + 0.16f, rear);
}

void roundedFront(MeshBuilder& b, const TrainLivery& l, float front, float top, bool rear) {
    // cap must equal the rounded value in cabLength: the ellipsoid is centred where the straight
    // body ends, so its rear half is hidden inside and its tip just touches front.
    const float cap = 0.45f, cz = front - cap, cy = (top + kFloor) * 0.5f, ry = (top - kFloor) * 0.5f;
    b.sphere(translate({0, cy, cz}) * scale3({kWidth * 0.5f, ry, cap}), 1.0f, 4, 10, l.body);
    // A wrap-round windscreen just proud of the cap.
    const float wy = std::min(top, 1.5f) - 0.38f;
    // k is how much the ellipsoid has narrowed at the windscreen's height: 0.6 of the way up gives
    // 0.8. Scaling by it and adding 0.012 keeps the glass just outside the body at that height.
    // The max stops k from falling below about 0.32 or becoming NaN.
    const float k = std::sqrt(std::max(0.1f, 1.0f - ((wy - cy) / ry) * ((wy - cy) / ry)));
    b.sphere(translate({0, wy, cz}) * scale3({kWidth * 0.5f * k + 0.012f, 0.19f, cap * k + 0.012f}), 1.0f, 3, 10, l.window);
    b.box(translate({0, kFloor + 0.28f, cz + 0.1f}), {kWidth + 0.015f, 0.12f, 0.5f}, l.stripe);
    // Set back 0.08 and closer together than the default, because the cap curves away from its
    // tip.
    lamps(b, front - 0.08f, kFloor + 0.2f, rear, 0.28f);
}

void bulletFront(MeshBuilder& b, const TrainLivery& l, float front, bool rear, bool opening) {
    const float nose = l.shape.noseLength, z = front - nose;
    // A long rounded nose with a low cockpit set into its top; an opening nose leaves its tip
    // to the two cover halves.
    b.sphere(translate({0, 0.86f, z}) * scale3({kWidth * 0.5f, 0.56f, opening ? nose - kOpeningNoseCut : nose}), 1.0f, 5,
             10, l.body);
    // The cockpit choices differ in proportion: 0 is compact, 1 narrow and long, and other values
    // give a wide one.
    switch (l.shape.canopy) {
        case 0: b.sphere(translate({0, 1.2f, z + 0.2f}) * scale3({0.34f, 0.22f, 0.55f}), 1.0f, 3, 8, l.window); break;
        case 1: b.sphere(translate({0, 1.16f, z + 0.02f}) * scale3({0.28f, 0.2f, 0.85f}), 1.0f, 3, 8, l.window); break;
        default: b.sphere(translate({0, 1.14f, z + 0.12f}) * scale3({0.52f, 0.24f, 0.5f}), 1.0f, 3, 10, l.window); break;
    }
    b.box(translate({0, kFloor + 0.2f, z - 0.05f}), {kWidth + 0.02f, 0.14f, 0.3f}, l.stripe);
    // An opening nose is drawn shorter than front, so its lamps move back from 0.3 to 0.72 behind
    // front.
    lamps(b, front - (opening ? 0.72f : 0.3f), 0.68f, rear);
}

void chimney(MeshBuilder& b, const TrainLivery& l, float z) {
    // Both chimneys stay under the height of 2: the flared one ends at 1.81 and the plain one,
    // used for other top settings, at 1.95.
    if (l.shape.top == TopGear::FLARED_CHIMNEY) {
        b.frustum(translate({0, 1.3f, z}), 0.12f, 0.28f, 0.45f, 8, palette::kBlack);
        b.cylinder(translate({0, 1.75f, z}), 0.29f, 0.06f, 8, palette::kGold);
    } else {
        b.cylinder(translate({0, 1.3f, z}), 0.12f, 0.62f, 8, palette::kBlack);
        b.cylinder(translate({0, 1.88f, z}), 0.16f, 0.07f, 8, palette::kBlack);
    }
}

void steamLoco(MeshBuilder& b, const TrainLivery& l, float back, float front) {
    // The cab fills the rear 1.0 of the engine, and boiler, frame and wheels are measured forwards
    // from this line. Heights are fixed numbers here; topOf plays no part in them.
    const float cab = back + 1.0f;
    b.box(translate({0, 0.95f, back + 0.5f}), {kWidth, 1.2f, 1.0f}, l.body, 0.1f);
    b.box(translate({0, 1.6f, back + 0.5f}), {kWidth + 0.15f, 0.1f, 1.2f}, palette::kBlack, 0.03f);
    for (float s : {1.0f, -1.0f}) {
        if (l.shape.windows == WindowShape::ROUND)
            b.cylinder(translate({s * (kWidth * 0.5f - 0.005f), 1.15f, back + 0.5f}) * rotateZ(s * -90.0f), 0.18f, 0.02f, 8,
                       palette::kCream);
        else
            b.panel(sideAt(s, back + 0.5f, 1.15f, -0.01f), 0.5f, 0.4f, palette::kCream);
    }
    b.box(translate({0, 0.45f, (cab + front) * 0.5f}), {0.9f, 0.2f, front - cab}, palette::kBlack);
    // The turn lays the cylinder along +z, so it grows from the cab towards the front and stops
    // 0.1 short, where the smaller dark disc takes over.
    b.cylinder(translate({0, 0.95f, cab}) * rotateX(90.0f), 0.42f, front - cab - 0.1f, 10, l.body);
    b.cylinder(translate({0, 0.95f, front - 0.1f}) * rotateX(90.0f), 0.38f, 0.08f, 10, palette::kDarkGrey);
    chimney(b, l, front - 0.45f);
    b.sphere(translate({0, 1.4f, cab + 0.55f}), 0.18f, 3, 6, palette::kGold);
    b.box(translate({0, 0.95f, (cab + front) * 0.5f}), {0.9f, 0.08f, front - cab - 0.2f}, l.stripe);
    b.sphere(translate({0, 1.25f, front - 0.08f}), 0.1f, 2, 5, palette::kYellow);
    // Cowcatcher and big red drivers, fewer on the little engines.
    b.box(translate({0, 0.14f, front - 0.12f}) * rotateX(-30.0f), {0.9f, 0.22f, 0.12f}, palette::kRed, 0.03f);
    // No doors are drawn on the engine, so the livery's door count serves as its size: three or
    // more means three drivers a side.
    const int drivers = l.shape.doors >= 3 ? 3 : 2;
    // The spacing shrinks as the count grows: two wheels stand 0.55 apart, three about 0.37. The
    // centre height of 0.3 * 0.924 sets a flat of the octagon on the rail, as on the bogies.
    for (int i = 0; i < drivers; ++i)
        for (float x : {-0.42f, 0.42f})
            b.cylinder(translate({x, 0.3f * 0.924f, cab + 0.15f + 0.55f * i * 2.0f / drivers}) * rotateZ(90.0f) *
                           translate({0, -0.05f, 0}),
                       0.3f, 0.1f, 8, palette::kRed);
    // A frame under the cab; the caller returns after this function without adding bogies.
    b.box(translate({0, 0.27f, back + 0.45f}), {0.8f, 0.18f, 0.7f}, palette::kDarkGrey, 0.04f);
}

// A diesel hood unit: a walkway deck, a long hood, the cab towards the front, a short hood.
void hoodLoco(MeshBuilder& b, const TrainLivery& l, float back, float front, float top, bool rear) {
    b.box(translate({0, kFloor + 0.06f, (back + front) * 0.5f}), {kWidth, 0.12f, front - back}, palette::kDarkGrey);
    // The cab is 0.7 long. The long hood lies behind cab0 and the short one ahead of cab1, both
    // only 0.78 wide, which leaves the deck free as walkways.
    const float cab0 = front - 1.15f, cab1 = front - 0.45f;
    b.box(translate({0, (kFloor + 0.12f + top - 0.3f) * 0.5f, (back + 0.12f + cab0) * 0.5f}),
          {0.78f, top - 0.3f - kFloor - 0.12f, cab0 - back - 0.12f}, l.body, 0.08f);
    b.box(translate({0, (kFloor + 0.12f + top) * 0.5f, (cab0 + cab1) * 0.5f}), {kWidth - 0.04f, top - kFloor - 0.12f, cab1 - cab0},
          l.body, 0.06f);
    b.box(translate({0, top + 0.03f, (cab0 + cab1) * 0.5f}), {kWidth, 0.08f, cab1 - cab0 + 0.12f}, l.roof);
    b.box(translate({0, kFloor + 0.5f, (cab1 + front) * 0.5f}), {0.78f, 0.76f, front - cab1 - 0.05f}, l.body, 0.06f);
    for (float s : {1.0f, -1.0f}) {
        // This cab is 0.04 narrower than the car, so its wall is 0.02 further in. An out of -0.02
        // follows it and still leaves the glass 0.01 proud.
        b.panel(sideAt(s, (cab0 + cab1) * 0.5f, top - 0.38f, -0.02f), 0.45f, 0.32f, l.window);
        // Handrails along the walkways.
        b.box(translate({s * (kWidth * 0.5f - 0.04f), kFloor + 0.45f, (back + cab0) * 0.5f}), {0.03f, 0.03f, cab0 - back - 0.2f},
              palette::kYellow);
        b.box(translate({s * 0.39f, kFloor + 0.4f, (back + cab0) * 0.5f}), {0.01f, 0.1f, cab0 - back - 0.3f}, l.stripe);
    }
    b.panel(translate({0, top - 0.38f, cab1 + 0.005f}), 0.8f, 0.3f, l.window);
    b.panel(translate({0, kFloor + 0.6f, front - 0.045f}), 0.4f, 0.1f, l.stripe);
    lamps(b, front - 0.04f, kFloor + 0.75f, rear, 0.2f);
    b.box(translate({0, kFloor + 0.05f, front + 0.02f}), {kWidth - 0.2f, 0.12f, 0.08f}, palette::kYellow);
    // The stacks rise from the long hood's top at top - 0.3 and end 0.1 below the cab's top.
    for (float dz : {0.5f, 1.1f}) b.cylinder(translate({0, top - 0.3f, back + dz}), 0.07f, 0.2f, 6, palette::kBlack);
}

void specialTrim(MeshBuilder& b, float back, float front, float top) {
    const float len = front - back, mid = (front + back) * 0.5f;
    // Gold trim: a band under the roof, a roof line and a star on each side.
    b.box(translate({0, top - 0.1f, mid}), {kWidth + 0.03f, 0.1f, len - 0.2f}, palette::kGold);
    b.box(translate({0, top + 0.12f, mid}), {0.2f, 0.06f, len - 0.4f}, palette::kGold);
    // Two squares, one turned by 45 degrees, make an eight-pointed star. They may share a plane
    // because they have the same colour, and at 0.02 from the wall they clear the stripe at 0.01.
    for (float s : {1.0f, -1.0f})
        for (int k = 0; k < 2; ++k)
            b.panel(translate({s * (kWidth * 0.5f + 0.02f), kFloor + 0.34f, mid}) * rotateY(s * 90.0f) * rotateZ(45.0f * k), 0.26f,
                    0.26f, palette::kGold);
}

}  // namespace

// Adds one car between back and front to b. Both end cars have their cab at front, the rear one
// with red lamps, so turning it round in a train is not done here. opening matters only for bullet
// cabs.
void buildCarBody(MeshBuilder& b, const TrainLivery& l, CarPart part, float back, float front, bool opening) {
    const TrainShape& shape = l.shape;
    const bool end = part != CarPart::MIDDLE;
    const float top = topOf(l);
    // Only the lead car becomes the engine, complete with its own wheels, so nothing below may be
    // added to it.
    if (part == CarPart::LEAD && shape.cab == CabShape::BOILER) {
        steamLoco(b, l, back, front);
        return;
    }
    // Both ends of such a train are hood units. They still need bogies, which hoodLoco does not
    // draw, before returning.
    if (end && shape.cab == CabShape::HOOD) {
        hoodLoco(b, l, back, front, top, part == CarPart::REAR);
        bogies(b, back, front);
        return;
    }
    // The steam engine's last car is a coach; every other end car has its cab.
    const bool cab = end && shape.cab != CabShape::BOILER;
    // The straight body ends where the cab begins, while front stays the tip of the car. For a
    // wedge cab that is 0.75 less body, and windows, doors and roof keep to the shorter length.
    const float bodyFront = cab ? front - cabLength(shape) : front;
    const float len = bodyFront - back, mid = (bodyFront + back) * 0.5f;

    b.box(translate({0, (kFloor + top) * 0.5f, mid}), {kWidth, top - kFloor, len}, l.body, 0.12f);
    b.box(translate({0, kFloor + 0.28f, mid}), {kWidth + 0.02f, 0.14f, len - 0.2f}, l.stripe);
    const float w0 = back + 0.35f, w1 = bodyFront - (cab ? 0.4f : 0.35f);
    // Rows centred at 0.82 and 1.42, 0.26 high, keep clear of each other: the lower ends at 0.95
    // and the upper starts at 1.29.
    if (shape.roof == RoofShape::DOUBLE_DECK) {
        windowRow(b, l, w0, w1, 0.82f, 0.26f);
        windowRow(b, l, w0, w1, 1.42f, 0.26f);
    } else {
        windowRow(b, l, w0, w1, std::min(top, 1.5f) - 0.45f, 0.32f);
    }
    doors(b, l, back + 0.2f, bodyFront - 0.2f, top);
    roof(b, l, back, bodyFront, top);
    if (l.special) specialTrim(b, back, bodyFront, top);

    if (cab) {
        const bool rear = part == CarPart::REAR;
        switch (shape.cab) {
            // The nose lengths here and in the wedge case repeat cabLength. The sloped cab has the
            // taller upright part, 0.5 against 0.3.
            case CabShape::SLOPED: rakedFront(b, l, front, top, 0.35f, 0.5f, rear); break;
            case CabShape::WEDGE: rakedFront(b, l, front, top, 0.75f, 0.3f, rear); break;
            case CabShape::ROUNDED: roundedFront(b, l, front, top, rear); break;
            case CabShape::BULLET: bulletFront(b, l, front, rear, opening); break;
            default: flatFront(b, l, front, top, rear); break;
        }
    } else {
        gangway(b, front - 0.02f, true);
    }
    gangway(b, back + 0.02f, false);

    // What stands on the roof: electrics draw power over the lead and middle cars (bullet
    // trains over the middle ones only), diesels breathe out of their end cars.
    // A double-decker fills the height: its power comes from the other cars.
    const bool electric = (shape.top == TopGear::DIAMOND_PANTOGRAPH || shape.top == TopGear::ARM_PANTOGRAPH ||
                           shape.top == TopGear::TROLLEY_POLE) &&
                          shape.roof != RoofShape::DOUBLE_DECK;
    // On a double-deck roof a pantograph would reach 1.94 + 0.32 = 2.26, past the limit of 2. The
    // rear car is not given one for any style.
    if (electric && (part == CarPart::MIDDLE || (part == CarPart::LEAD && l.style != TrainStyle::BULLET)))
        topGear(b, l, back + 0.75f, top);
    if (shape.top == TopGear::EXHAUST && end) topGear(b, l, back + 0.7f, top);

    // The skirt runs under the rear 40% of the cab and stops before the nose: a wedge cab shortens
    // it by 0.45.
    if (shape.skirt) skirt(b, l, back, front - (cab ? cabLength(shape) * 0.6f : 0.0f));
    // A bullet nose tapers, so its front bogie moves back another 0.5, to 1.05 behind front.
    bogies(b, back, front - (cab && shape.cab == CabShape::BULLET ? 0.5f : 0.0f));
}

}  // namespace Velorin::Kivuto
