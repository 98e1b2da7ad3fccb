// Houses, shops, flats, office buildings, building sites and the town's public buildings.
#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "content/models/sight_parts.h"

namespace Velorin::Kivuto {
namespace {

// Ground height, added to the y values below so that the rest of each sum reads as height above
// the ground.
constexpr float g = kGroundY;

// The centre at 0.55 is half the height of 1.1, which puts the foot on the ground. Callers pass a
// z 0.02 in front of a wall facing -z, so the slab stands 0.05 proud and sinks 0.01 into the wall,
// leaving no gap.
void door(MeshBuilder& b, float x, float z, const glm::vec4& c) {
    b.box(translate({x, g + 0.55f, z}), {0.6f, 1.1f, 0.06f}, c, 0.02f);
}

// The front is the -z side. kind indexes both colour tables unchecked, so it must stay within 0 to
// 3.
void house(MeshBuilder& b, int kind) {
    const glm::vec4 walls[] = {palette::kCream, palette::kPink, palette::kSky, palette::kYellow};
    const glm::vec4 roofs[] = {palette::kRed, palette::kBlue, palette::kOrange, palette::kGreen};
    // Kind 0 is 3.0 wide and 1.8 high, kind 3 is 3.3 wide and 2.4 high.
    const float w = 3.0f + 0.3f * (kind % 2), d = 2.6f, h = 1.8f + 0.2f * kind;
    b.box(translate({0, g + h * 0.5f, 0}), {w, h, d}, walls[kind], 0.1f);
    // The added 0.5 gives the roof eaves of 0.25 on each side.
    if (kind == 2)
        b.hipRoof(translate({0, g + h, 0}), w + 0.5f, d + 0.5f, 1.3f, roofs[kind]);
    else
        b.gableRoof(translate({0, g + h, 0}), w + 0.5f, d + 0.5f, 1.3f, roofs[kind], walls[kind]);
    door(b, -0.6f, -d * 0.5f - 0.02f, palette::kBrown);
    b.panel(translate({0.0f, g + h * 0.55f, d * 0.5f + 0.02f}), 0.8f, 0.6f, palette::kGlass);
    for (float x : {0.7f}) b.box(translate({x, g + h * 0.55f, -d * 0.5f - 0.02f}), {0.7f, 0.6f, 0.05f}, palette::kGlass);
    for (float s : {1.0f, -1.0f}) b.box(translate({s * (w * 0.5f + 0.02f), g + h * 0.55f, 0}), {0.05f, 0.6f, 0.7f}, palette::kGlass);
    // Spans 0.55 to 1.45 above the wall tops, so it clears the 1.3 high roof by 0.15.
    b.box(translate({w * 0.25f, g + h + 1.0f, d * 0.2f}), {0.4f, 0.9f, 0.4f}, palette::kDarkBrown, 0.04f);  // chimney
    // The tree stands outside the wall, which makes this kind's footprint wider than the house
    // itself.
    if (kind == 3) roundTree(b, {w * 0.5f + 0.6f, g, 0.6f}, 1.2f, 0.55f, palette::kLime);
}

// kind must stay within 0 to 5, the range of both colour tables.
void shop(MeshBuilder& b, int kind) {
    const glm::vec4 walls[] = {palette::kWhite, palette::kCream, palette::kYellow, palette::kPink, palette::kLightGrey, palette::kSky};
    const glm::vec4 awnings[] = {palette::kRed, palette::kGreen, palette::kBlue, palette::kOrange, palette::kPurple, palette::kTeal};
    // The height repeats every three kinds: 2.4, 2.7, 3.0. Kinds 0 and 3 are equally high and
    // differ in colour.
    const float w = 3.4f, d = 3.0f, h = 2.4f + 0.3f * (kind % 3);
    b.box(translate({0, g + h * 0.5f, 0}), {w, h, d}, walls[kind], 0.08f);
    b.box(translate({0, g + h + 0.1f, 0}), {w + 0.1f, 0.2f, d + 0.1f}, awnings[kind], 0.05f);
    // Shop window, striped awning and a sign board.
    b.box(translate({0.4f, g + 0.9f, -d * 0.5f - 0.02f}), {1.8f, 1.0f, 0.05f}, palette::kGlass);
    door(b, -1.1f, -d * 0.5f - 0.02f, palette::kBrown);
    // Six strips of w / 6 fill the front exactly. Tilted by 25 degrees, a strip 0.8 deep covers
    // about 0.73 in z, so with its centre 0.35 out the inner edge just meets the wall, while the
    // outer edge hangs about 0.17 below the centre.
    for (int i = 0; i < 6; ++i)
        b.box(translate({-w * 0.5f + w / 6 * (i + 0.5f), g + 1.7f, -d * 0.5f - 0.35f}) * rotateX(-25.0f), {w / 6, 0.05f, 0.8f},
              i % 2 ? palette::kWhite : awnings[kind]);
    // The shift by two keeps the sign from matching its own awning, and the remainder wraps it
    // round: kind 5 takes colour 1.
    b.box(translate({0, g + h - 0.3f, -d * 0.5f - 0.05f}), {2.4f, 0.45f, 0.08f}, awnings[(kind + 2) % 6], 0.03f);
    // Flats above the shop: windows on the back and the sides, which a stage may show.
    for (float x : {-0.8f, 0.8f}) b.panel(translate({x, g + h * 0.62f, d * 0.5f + 0.02f}), 0.7f, 0.6f, palette::kGlass);
    // A panel faces +z unturned, so the quarter turn with the sign of s makes it look outwards on
    // either side.
    for (float s : {1.0f, -1.0f})
        b.panel(translate({s * (w * 0.5f + 0.02f), g + h * 0.62f, 0}) * rotateY(s * 90.0f), 0.8f, 0.6f, palette::kGlass);
    b.box(translate({0, g + 0.3f, d * 0.5f + 0.02f}), {w - 0.2f, 0.12f, 0.04f}, awnings[kind]);
    if (kind == 4) b.sphere(translate({0, g + h + 0.7f, 0}), 0.5f, 3, 8, palette::kOrange);  // a big fruit on the roof
    if (kind == 5) b.cylinder(translate({1.2f, g + h + 0.2f, 0.6f}), 0.3f, 1.0f, 6, palette::kRed);
}

void apartment(MeshBuilder& b, int kind) {
    const glm::vec4 walls[] = {palette::kCream, palette::kLightGrey, palette::kTan, palette::kSky, palette::kPink, palette::kWhite};
    // Three to five storeys of 1.2 each: kind 0 is 3.6 high, kind 5 is 6.0.
    const int floors = 3 + kind % 3;
    const float w = 5.0f, d = 3.4f, fh = 1.2f, h = floors * fh;
    b.box(translate({0, g + h * 0.5f, 0}), {w, h, d}, walls[kind], 0.1f);
    // Centre and size repeat the box above, and must change with it or the windows leave the
    // walls. One row per storey keeps them in step with the balconies, which start above the
    // ground floor.
    windowGrid(b, {0, g + h * 0.5f, 0}, {w, h, d}, 4, floors, palette::kGlass, walls[kind]);
    // Balconies along the front.
    for (int f = 1; f < floors; ++f)
        b.box(translate({0, g + f * fh, -d * 0.5f - 0.25f}), {w - 0.4f, 0.1f, 0.5f}, palette::kWhite);
    b.box(translate({0, g + h + 0.1f, 0}), {w + 0.1f, 0.2f, d + 0.1f}, kind % 2 ? palette::kBlue : palette::kRed, 0.05f);
    b.box(translate({1.4f, g + h + 0.5f, 0.5f}), {1.0f, 0.6f, 1.0f}, palette::kGrey, 0.05f);
}

void building(MeshBuilder& b, int kind) {
    const glm::vec4 walls[] = {palette::kSky, palette::kLightGrey, palette::kTeal, palette::kCream, palette::kSilver, palette::kNavy};
    // Heights climb from 7.0 for kind 0 to 14.5 for kind 5; odd kinds are 0.5 wider.
    const float w = 4.0f + 0.5f * (kind % 2), h = 7.0f + 1.5f * kind;
    b.box(translate({0, g + h * 0.5f, 0}), {w, h, w}, walls[kind], 0.12f);
    // The cast drops the fraction, so 14.5 / 1.4 = 10.36 gives ten rows.
    windowGrid(b, {0, g + h * 0.5f, 0}, {w, h, w}, 3, static_cast<int>(h / 1.4f), kind == 5 ? palette::kYellow : palette::kWindowDark,
               walls[kind]);
    b.box(translate({0, g + h + 0.4f, 0}), {w * 0.6f, 0.8f, w * 0.6f}, palette::kGrey, 0.08f);
    // Kinds 0 and 3 carry a mast, which starts at h + 0.8, the top of the roof box.
    if (kind % 3 == 0) b.cylinder(translate({0, g + h + 0.8f, 0}), 0.05f, 1.6f, 4, palette::kRed);
    if (kind == 4) b.box(translate({0, g + h * 0.8f, -w * 0.5f - 0.06f}), {2.2f, 0.8f, 0.08f}, palette::kOrange, 0.03f);
}

void construction(MeshBuilder& b, int kind) {
    // Fenced lot, a half-built frame and a tower crane or digger.
    const float w = 5.0f;
    b.box(translate({0, g + 0.04f, 0}), {w, 0.08f, w}, palette::kTan);
    // Each board is placed on the +z edge and then turned about the centre of the lot, so one row
    // of five serves all four sides. Boards 0.9 wide at a spacing of 1.0 leave gaps of 0.1.
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 5; ++i)
            b.box(rotateY(90.0f * side) * translate({-2.0f + i, g + 0.4f, w * 0.5f - 0.05f}), {0.9f, 0.7f, 0.05f},
                  i % 2 ? palette::kWhite : palette::kOrange);
    // Kinds 0 to 3 give 1, 2, 3 and 1 floors.
    const int floors = 1 + kind % 3;
    // A storey is 1.4 high: the posts are centred halfway up it and the slab closes it at the top,
    // where the next storey's posts begin.
    for (int f = 0; f < floors; ++f) {
        for (float x : {-1.5f, 0.0f, 1.5f})
            for (float z : {-1.0f, 1.0f}) b.box(translate({x, g + f * 1.4f + 0.7f, z}), {0.16f, 1.4f, 0.16f}, palette::kGrey);
        b.box(translate({0, g + (f + 1) * 1.4f, 0}), {3.4f, 0.16f, 2.4f}, palette::kLightGrey);
    }
    // Even kinds get the crane, odd ones the digger.
    if (kind % 2 == 0) {
        // Taller than the highest frame, whose third slab lies at 4.2. At z = 1.8 the crane also
        // stands clear of the slabs, which end at 1.2.
        const float mast = 6.0f;
        b.box(translate({2.0f, g + mast * 0.5f, 1.8f}), {0.3f, mast, 0.3f}, palette::kYellow);
        // The jib runs from x = -1.45 to 3.05 over a mast at 2.0; the counterweight hangs on the
        // short end and the load near the long one.
        b.box(translate({0.8f, g + mast, 1.8f}), {4.5f, 0.25f, 0.25f}, palette::kYellow);
        b.box(translate({3.3f, g + mast - 0.3f, 1.8f}), {0.6f, 0.5f, 0.5f}, palette::kDarkGrey);
        // A cylinder grows upwards from its origin, so it starts 1.6 below the jib to end at it.
        b.cylinder(translate({-1.0f, g + mast - 1.6f, 1.8f}), 0.02f, 1.6f, 3, palette::kBlack);
        b.box(translate({-1.0f, g + mast - 1.7f, 1.8f}), {0.4f, 0.2f, 0.4f}, palette::kRed);
    } else {
        b.box(translate({1.4f, g + 0.5f, -1.6f}), {1.6f, 0.7f, 1.0f}, palette::kYellow, 0.1f);
        b.box(translate({1.0f, g + 1.1f, -1.6f}), {0.7f, 0.6f, 0.8f}, palette::kGlass, 0.05f);
        b.box(translate({2.4f, g + 1.1f, -1.6f}) * rotateZ(40.0f), {1.2f, 0.15f, 0.2f}, palette::kYellow);
        for (float z : {-2.05f, -1.15f}) b.box(translate({1.4f, g + 0.15f, z}), {1.7f, 0.3f, 0.22f}, palette::kBlack, 0.05f);
    }
    if (kind == 3) b.frustum(translate({-1.5f, g, -1.5f}), 0.8f, 0.1f, 0.8f, 6, palette::kBrown);  // sand heap
}

void factory(MeshBuilder& b) {
    b.box(translate({0, g + 1.4f, 0}), {7.0f, 2.8f, 4.0f}, palette::kLightGrey, 0.08f);
    for (int i = 0; i < 4; ++i) {
        // Saw-tooth roof.
        const float x = -2.625f + 1.75f * i;
        // The roof slope rises 1.0 over 1.75, so (-1, 1.75, 0) is the direction square to it. Four
        // teeth of 1.75 cover the 7.0 long hall from end to end.
        b.quadFacing(glm::mat4(1.0f), {x - 0.875f, g + 2.8f, -2}, {x + 0.875f, g + 3.8f, -2}, {x + 0.875f, g + 3.8f, 2},
                     {x - 0.875f, g + 2.8f, 2}, {-1, 1.75f, 0}, palette::kBlue);
        b.quadFacing(glm::mat4(1.0f), {x + 0.875f, g + 2.8f, -2}, {x + 0.875f, g + 3.8f, -2}, {x + 0.875f, g + 3.8f, 2},
                     {x + 0.875f, g + 2.8f, 2}, {1, 0, 0}, palette::kGlass);
    }
    b.box(translate({-2.0f, g + 0.8f, -2.03f}), {1.8f, 1.6f, 0.05f}, palette::kOrange);
    b.cylinder(translate({2.6f, g + 2.8f, 1.0f}), 0.35f, 3.0f, 8, palette::kRed);
    // The radius is 0.02 more than the chimney's, so the band shows around it instead of sharing
    // its surface.
    b.cylinder(translate({2.6f, g + 5.2f, 1.0f}), 0.37f, 0.3f, 8, palette::kWhite);
}

void factoryTower(MeshBuilder& b) {
    b.box(translate({0, g + 1.0f, 0}), {3.0f, 2.0f, 3.0f}, palette::kTan, 0.08f);
    // Each piece's top radius is the next one's bottom radius (0.82 after the first), so the stack
    // tapers without steps. Six pieces of 1.5 on the 2.0 high base end at 11.0, just below the
    // steam.
    for (int i = 0; i < 6; ++i)
        b.frustum(translate({0, g + 2.0f + 1.5f * i, 0}), 0.9f - 0.08f * i, 0.82f - 0.08f * i, 1.5f, 8,
                  i % 2 ? palette::kWhite : palette::kRed);
    b.sphere(translate({0.3f, g + 12.0f, 0}), 0.6f, 3, 6, palette::kLightGrey);  // a puff of steam
    b.sphere(translate({0.9f, g + 12.6f, 0.2f}), 0.45f, 3, 6, palette::kWhite);
}

void church(MeshBuilder& b) {
    b.box(translate({0, g + 1.5f, 0.5f}), {3.0f, 3.0f, 5.0f}, palette::kWhite, 0.08f);
    // The quarter turn lays the 5.4 side along z, the long way of the nave.
    b.gableRoof(translate({0, g + 3.0f, 0.5f}) * rotateY(90.0f), 5.4f, 3.4f, 1.6f, palette::kBlue, palette::kWhite);
    // Reaches from z = -3.2 to -1.6 and so overlaps the nave, which starts at -2.0.
    b.box(translate({0, g + 2.5f, -2.4f}), {1.6f, 5.0f, 1.6f}, palette::kWhite, 0.06f);
    b.hipRoof(translate({0, g + 5.0f, -2.4f}), 1.9f, 1.9f, 2.0f, palette::kBlue);
    // Stands on the tip of the tower roof, at 5.0 + 2.0 = 7.0.
    b.box(translate({0, g + 7.4f, -2.4f}), {0.1f, 0.8f, 0.1f}, palette::kGold);
    b.box(translate({0, g + 7.5f, -2.4f}), {0.5f, 0.1f, 0.1f}, palette::kGold);
    // Centred 0.02 in front of the tower wall, so about half of the ball shows.
    b.sphere(translate({0, g + 4.0f, -3.22f}), 0.3f, 3, 8, palette::kGold);  // round window
    door(b, 0.0f, -3.22f, palette::kBrown);
    for (float z : {-0.5f, 1.0f, 2.5f})
        for (float s : {1.0f, -1.0f}) b.box(translate({s * 1.52f, g + 1.8f, z}), {0.05f, 1.2f, 0.5f}, palette::kGlass);
}

void museum(MeshBuilder& b) {
    b.box(translate({0, g + 0.25f, 0}), {7.0f, 0.5f, 4.6f}, palette::kLightGrey, 0.05f);
    b.box(translate({0, g + 1.8f, 0.4f}), {6.4f, 2.8f, 3.4f}, palette::kCream, 0.08f);
    // The columns stand on the 0.5 high plinth and end at 3.3, the height at which the pediment is
    // set.
    for (int i = 0; i < 6; ++i) b.cylinder(translate({-2.5f + i * 1.0f, g + 0.5f, -1.8f}), 0.18f, 2.8f, 8, palette::kWhite);
    const glm::vec2 pediment[] = {{-3.3f, 0}, {3.3f, 0}, {0, 1.2f}};
    b.extrude(translate({0, g + 3.3f, -1.3f}), pediment, 1.4f, palette::kWhite);
    b.box(translate({0, g + 3.35f, 0.4f}), {6.6f, 0.2f, 3.6f}, palette::kTan, 0.05f);
    b.box(translate({0, g + 2.8f, -2.0f}), {2.0f, 0.4f, 0.06f}, palette::kNavy);
    // The roof slab's top is at 3.45, just above the centre of the ball, so a little less than
    // half remains visible as the dome.
    b.sphere(translate({0, g + 3.4f, 0.6f}), 1.2f, 3, 8, palette::kTeal);  // dome
}

void bigBuilding(MeshBuilder& b) {
    b.box(translate({0, g + 1.5f, 0}), {8.0f, 3.0f, 6.0f}, palette::kCream, 0.1f);
    windowGrid(b, {0, g + 1.5f, 0}, {8.0f, 3.0f, 6.0f}, 6, 2, palette::kGlass, palette::kCream);
    // The towers stand on the 3.0 high base, so their centres lie at 3.0 plus half their own
    // height. The window grids below take the same sums already worked out, 7.5 and 5.5.
    b.box(translate({-1.5f, g + 3.0f + 4.5f, 0}), {3.6f, 9.0f, 3.6f}, palette::kSky, 0.12f);
    windowGrid(b, {-1.5f, g + 7.5f, 0}, {3.6f, 9.0f, 3.6f}, 3, 7, palette::kWindowDark, palette::kSky);
    b.box(translate({2.2f, g + 3.0f + 2.5f, 0.5f}), {2.6f, 5.0f, 3.0f}, palette::kWhite, 0.1f);
    windowGrid(b, {2.2f, g + 5.5f, 0.5f}, {2.6f, 5.0f, 3.0f}, 2, 4, palette::kWindowDark, palette::kWhite);
    b.cylinder(translate({-1.5f, g + 12.0f, 0}), 0.9f, 0.3f, 10, palette::kRed);  // heliport
    // The bar's underside is at 12.3, level with the top of the pad, so it lies on it as a
    // marking.
    b.box(translate({-1.5f, g + 12.31f, 0}), {0.8f, 0.02f, 0.15f}, palette::kWhite);
}

}  // namespace

// Pairs each catalogue name with the function that builds it; no mesh is made here. Names count
// from 1 while kind counts from 0, so "House1" is kind 0. The loop limits must not exceed the
// sizes of the colour tables.
std::vector<SightRecipe> buildingSights() {
    std::vector<SightRecipe> r;
    // i is captured by value because the recipe runs after the loop variable is gone.
    for (int i = 0; i < 4; ++i) r.push_back({"House" + std::to_string(i + 1), [i](MeshBuilder& b) { house(b, i); }});
    for (int i = 0; i < 6; ++i) r.push_back({"Shop" + std::to_string(i + 1), [i](MeshBuilder& b) { shop(b, i); }});
    for (int i = 0; i < 6; ++i) r.push_back({"Apartment" + std::to_string(i + 1), [i](MeshBuilder& b) { apartment(b, i); }});
    for (int i = 0; i < 6; ++i) r.push_back({"Building" + std::to_string(i + 1), [i](MeshBuilder& b) { building(b, i); }});
    for (int i = 0; i < 4; ++i)
        r.push_back({"Construction" + std::to_string(i + 1), [i](MeshBuilder& b) { construction(b, i); }});
    // These models have a single form and take no kind, so the functions serve as recipes
    // directly.
    r.push_back({"Factory1", factory});
    r.push_back({"FactoryTower", factoryTower});
    r.push_back({"Church1", church});
    r.push_back({"Museum1", museum});
    r.push_back({"BigBuilding1", bigBuilding});
    return r;
}

}  // namespace Velorin::Kivuto
