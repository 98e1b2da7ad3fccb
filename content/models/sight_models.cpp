/*
 * Builds the natural scenery of a stage, such as hills, water, trees and fields, out of simple
 * solids, and registers it along with the rest of the scenery. A sight is a recipe: an id paired
 * with a function that fills a MeshBuilder. natureSights gathers the recipes made here, and
 * registerSightTemplates joins them with the building and landmark ones. Registering a recipe
 * builds no mesh; its function moves into a template, which asks the shared ModelLibrary for the
 * mesh when it is instantiated. The window and tree helpers outside the unnamed namespace are open
 * to other scenery code through sight_parts.h.
 */
#include "content/models/sight_models.h"

#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "content/models/sight_parts.h"
#include "engine/core/log.h"
#include "track/sight_define.h"

namespace Velorin::Kivuto {

// Rows must be at least 1, since with 0 the strip height below turns negative. The grid covers the
// sides only and draws no wall of its own, so the caller supplies the box behind it.
void windowGrid(MeshBuilder& b, const glm::vec3& c, const glm::vec3& s, int cols, int rows, const glm::vec4& color,
                const glm::vec4& wall) {
    // Tall glass strips crossed by wall-coloured floor bands just in front of them: a grid of
    // windows for cols + rows panels a side instead of cols x rows.
    for (int side = 0; side < 4; ++side) {
        // Odd sides face along x after the quarter turn, so the box's x and z sizes swap roles for
        // them.
        const float width = side % 2 ? s.z : s.x, depth = side % 2 ? s.x : s.z;
        // Read from right to left: push the panel out to the wall, turn it to its side, then move
        // it to the box. The extra 0.02 keeps the glass in front of the wall, as coplanar faces
        // would flicker.
        const glm::mat4 face = translate(c) * rotateY(90.0f * side) * translate({0, 0, depth * 0.5f + 0.02f});
        // The half row added here becomes a plain strip of wall under the lowest windows. With a
        // height of 7 and 3 rows, rh is 2: the glass runs from -2.1 to 3.1 about the centre, and
        // bands 0.9 high at -0.5 and 1.5 cut it into three windows.
        const float cw = width / cols, rh = s.y / (rows + 0.5f);
        const float glassH = rh * rows, glassY = -s.y * 0.5f + rh * 0.5f + glassH * 0.5f;
        for (int i = 0; i < cols; ++i)
            b.panel(face * translate({-width * 0.5f + cw * (i + 0.5f), glassY, 0}), cw * 0.55f, glassH - rh * 0.4f, color);
        // Starts at 1 because a band separates two rows: rows - 1 bands are enough, and a single
        // row gets none.
        for (int j = 1; j < rows; ++j)
            b.panel(face * translate({0, -s.y * 0.5f + rh * (j + 0.5f), 0.01f}), width - 0.02f, rh * 0.45f, wall);
    }
}

// The crown's centre sits 0.7 of its radius above the trunk's top, so the trunk always ends inside
// the leaves. For height 2.2 and crown 1.0 the trunk stops at 1.1 and the crown spans 0.8 to 2.8,
// so the whole tree is taller than the height passed in.
void roundTree(MeshBuilder& b, const glm::vec3& at, float height, float crown, const glm::vec4& leaves) {
    b.frustum(translate(at), 0.16f, 0.11f, height * 0.5f, 5, palette::kBrown);
    b.sphere(translate(at + glm::vec3(0, height * 0.5f + crown * 0.7f, 0)), crown, 3, 6, leaves);
}

namespace {

// The builders below measure their heights from this level, so the bodies all stand on the same
// ground.
constexpr float g = kGroundY;

void block(MeshBuilder& b, float w, float h) {
    b.box(translate({0, g + h * 0.5f, 0}), {w, h, w}, palette::kTan, 0.08f);
    // The turf is slightly wider than the soil, so it hangs over the edge, and its top lies 0.06
    // above h: for h = 3.5 it spans 3.34 to 3.56.
    b.box(translate({0, g + h - 0.05f, 0}), {w + 0.04f, 0.22f, w + 0.04f}, palette::kGrass, 0.06f);
    // Soil stripes on the sides, like a cut-away toy hill.
    b.box(translate({0, g + h * 0.35f, 0}), {w + 0.02f, 0.18f, w + 0.02f}, palette::kBrown);
}

// The steep wedge climbs 3.5, the height natureSights gives its blocks, and the gentle one climbs
// half of that, so two gentle rises equal one block.
void slope(MeshBuilder& b, bool steep) {
    // A wedge rising along +x over one lattice step.
    const float w = 5.0f, h = steep ? 3.5f : 1.75f, x = w * 0.5f;
    const glm::vec2 outline[] = {{-x, g}, {x, g}, {x, g + h}};
    b.extrude(rotateY(0.0f), outline, w, palette::kTan);
    // The grass is a single quad raised 0.02 above the wedge's sloping face so that the two do not
    // coincide. Its facing vector {-h, w, 0} is perpendicular to the rise (w, h), since -h * w + w
    // * h = 0, and points up and away from the hill.
    const glm::vec3 a(-x, g + 0.02f, -x), c(x, g + h + 0.02f, -x), d(x, g + h + 0.02f, x), e(-x, g + 0.02f, x);
    b.quadFacing(glm::mat4(1.0f), a, c, d, e, {-h, w, 0}, palette::kGrass);
}

// Square water fills its whole square, so squares laid side by side make one sea with no
// seam; its sandy bank lies just outside the square and lower than any water, so where a
// neighbour's water covers it only the outer shore shows.
void water(MeshBuilder& b, float w) {
    // The bank reaches 0.5 past each edge with its top at 0.08, under the water's top at 0.15.
    // Raising it above the water would draw sand across neighbouring squares.
    b.box(translate({0, g + 0.04f, 0}), {w + 1.0f, 0.08f, w + 1.0f}, palette::kTan, 0.1f);
    b.box(translate({0, g + 0.09f, 0}), {w, 0.12f, w}, palette::kWater);
    if (w >= 5.0f) {
        // A few wave glints, well inside the square.
        b.box(translate({w * 0.2f, g + 0.155f, -w * 0.15f}), {0.5f, 0.01f, 0.08f}, palette::kWhite);
        b.box(translate({-w * 0.25f, g + 0.155f, w * 0.2f}), {0.4f, 0.01f, 0.08f}, palette::kWhite);
    }
}

// The water disc is 0.35 smaller in radius than the bank and its top is 0.03 higher, so a sandy
// rim stays visible. The stones grow from 0.3 to 0.5 and sit 1.3 radians apart, which leaves a
// wider gap between the last and the first.
void pond(MeshBuilder& b, float r) {
    b.cylinder(translate({0, g, 0}), r, 0.12f, 14, palette::kTan);
    b.cylinder(translate({0, g + 0.02f, 0}), r - 0.35f, 0.13f, 14, palette::kWater);
    for (int i = 0; i < 5; ++i) {
        const float a = i * 1.3f;
        b.sphere(translate({r * std::cos(a) * 0.98f, g + 0.12f, r * std::sin(a) * 0.98f}), 0.3f + 0.05f * i, 2, 5,
                 i % 2 ? palette::kGrey : palette::kLightGrey);
    }
    b.cylinder(translate({r * 0.3f, g + 0.15f, 0}), 0.35f, 0.02f, 6, palette::kGreen);  // a lily pad
}

// Kinds run from 0 to 11; any other value falls to the oak in the default branch, which is how
// kind 11 gets there.
void tree(MeshBuilder& b, int kind) {
    const glm::vec4 greens[] = {palette::kGreen, palette::kLime, palette::kDarkGreen, palette::rgb(90, 190, 110)};
    const glm::vec3 o(0, g, 0);
    switch (kind) {
        case 0: roundTree(b, o, 2.2f, 1.0f, palette::kGreen); break;
        case 1: roundTree(b, o, 1.6f, 0.75f, palette::kLime); break;
        case 2:  // fir
            // Three cones start 0.6 apart but are 1.1 tall, so each one hides the tip of the one
            // below and no trunk shows between them.
            b.frustum(translate(o), 0.15f, 0.1f, 0.6f, 5, palette::kBrown);
            for (int i = 0; i < 3; ++i)
                b.frustum(translate(o + glm::vec3(0, 0.5f + 0.6f * i, 0)), 1.0f - 0.25f * i, 0.0f, 1.1f, 7, palette::kDarkGreen);
            break;
        case 3:  // cypress
            b.frustum(translate(o), 0.12f, 0.1f, 0.4f, 5, palette::kBrown);
            // The scale is applied before the move, so it stretches the unit sphere about its own
            // centre and leaves the height of 1.6 alone.
            b.sphere(translate(o + glm::vec3(0, 1.6f, 0)) * scale3({0.5f, 1.4f, 0.5f}), 1.0f, 4, 6, palette::kDarkGreen);
            break;
        case 4:  // apple tree
            roundTree(b, o, 1.8f, 0.95f, palette::kGreen);
            // Six steps of 1.05 radians make about one full turn. The apples' centres lie just
            // inside the crown's surface, so they look half sunk in the leaves.
            for (int i = 0; i < 6; ++i) {
                const float a = i * 1.05f;
                b.sphere(translate(o + glm::vec3(0.85f * std::cos(a), 1.6f + 0.3f * std::sin(a * 2), 0.85f * std::sin(a))), 0.14f, 2, 4,
                         palette::kRed);
            }
            break;
        case 5:  // orange autumn tree
            roundTree(b, o, 2.0f, 0.95f, palette::kOrange);
            break;
        case 6:  // yellow ginkgo cone
            b.frustum(translate(o), 0.15f, 0.1f, 0.7f, 5, palette::kBrown);
            b.frustum(translate(o + glm::vec3(0, 0.6f, 0)), 1.0f, 0.15f, 2.2f, 7, palette::kYellow);
            break;
        case 7:  // palm
            for (int i = 0; i < 5; ++i)
                b.cylinder(translate(o + glm::vec3(0.06f * i, 0.5f * i, 0)), 0.16f - 0.015f * i, 0.5f, 5,
                           i % 2 ? palette::kBrown : palette::kTan);
            // Each frond is shifted outward by 0.6 before it is tilted and turned, so its inner
            // end stays at the trunk's top while its outer end droops.
            for (int i = 0; i < 6; ++i)
                b.box(translate(o + glm::vec3(0.3f, 2.55f, 0)) * rotateY(60.0f * i) * rotateZ(-18.0f) * translate({0.6f, 0, 0}),
                      {1.3f, 0.06f, 0.35f}, palette::kGreen);
            break;
        case 8:  // bush group
            for (int i = 0; i < 3; ++i)
                b.sphere(translate(o + glm::vec3(0.6f * std::cos(i * 2.1f), 0.45f, 0.6f * std::sin(i * 2.1f))), 0.6f, 3, 6,
                         greens[i]);
            break;
        case 9:  // twin trees
            roundTree(b, o + glm::vec3(-0.6f, 0, 0), 1.9f, 0.8f, palette::kGreen);
            roundTree(b, o + glm::vec3(0.6f, 0, 0.3f), 1.4f, 0.65f, palette::kLime);
            break;
        case 10:  // birch, white trunk
            b.frustum(translate(o), 0.12f, 0.09f, 1.8f, 5, palette::kWhite);
            b.sphere(translate(o + glm::vec3(0, 2.3f, 0)) * scale3({0.8f, 1.1f, 0.8f}), 0.9f, 3, 6, palette::rgb(90, 190, 110));
            break;
        default:  // big oak
            b.frustum(translate(o), 0.28f, 0.2f, 1.4f, 6, palette::kDarkBrown);
            b.sphere(translate(o + glm::vec3(0, 2.2f, 0)), 1.3f, 3, 7, palette::kDarkGreen);
            b.sphere(translate(o + glm::vec3(0.7f, 2.6f, 0.3f)), 0.8f, 3, 6, palette::kGreen);
            break;
    }
}

// A larger kind gives a taller tree with a wider crown. The three crown spheres take neighbouring
// pinks and wrap around the table: kind 3 uses entries 3, 0 and 1.
void sakura(MeshBuilder& b, int kind) {
    const glm::vec4 pinks[] = {palette::kPink, palette::rgb(255, 184, 214), palette::rgb(250, 130, 175),
                               palette::rgb(255, 205, 225)};
    const float h = 1.6f + 0.25f * kind, c = 0.9f + 0.12f * kind;
    b.frustum(translate({0, g, 0}), 0.2f, 0.13f, h * 0.55f, 5, palette::kDarkBrown);
    b.sphere(translate({0, g + h * 0.55f + c * 0.6f, 0}), c, 3, 7, pinks[kind % 4]);
    b.sphere(translate({c * 0.7f, g + h * 0.55f + c * 0.3f, 0.2f}), c * 0.6f, 3, 6, pinks[(kind + 1) % 4]);
    b.sphere(translate({-c * 0.6f, g + h * 0.55f + c * 0.4f, -0.3f}), c * 0.55f, 3, 6, pinks[(kind + 2) % 4]);
}

void farm(MeshBuilder& b, int kind) {
    // A 10 x 10 field in rows of crops with a little fence.
    const float w = 9.6f;
    b.box(translate({0, g + 0.06f, 0}), {w, 0.12f, w}, palette::kBrown, 0.04f);
    const glm::vec4 crops[] = {palette::kLime, palette::kYellow, palette::kGreen, palette::kOrange};
    // The rows run from z = -3.9 to 3.85, which keeps them inside the bed's half width of 4.8.
    for (int i = 0; i < 6; ++i) {
        const float z = -w * 0.5f + 0.9f + i * 1.55f;
        b.box(translate({0, g + 0.22f, z}), {w - 1.0f, 0.25f, 0.6f}, crops[kind % 4], 0.08f);
        if (kind == 3)
            for (int k = 0; k < 5; ++k) b.sphere(translate({-3.2f + 1.6f * k, g + 0.45f, z}), 0.3f, 2, 6, palette::kOrange);
    }
    for (int side = 0; side < 4; ++side)
        b.box(rotateY(90.0f * side) * translate({0, g + 0.35f, w * 0.5f}), {w, 0.1f, 0.08f}, palette::kWhite);
    // The scarecrow's z of 0.3 falls in the gap between the rows at -0.8 and 0.75.
    if (kind == 1) {  // a scarecrow
        b.cylinder(translate({2.0f, g, 0.3f}), 0.06f, 1.4f, 5, palette::kBrown);
        b.box(translate({2.0f, g + 1.1f, 0.3f}), {1.0f, 0.08f, 0.08f}, palette::kBrown);
        b.sphere(translate({2.0f, g + 1.5f, 0.3f}), 0.2f, 3, 6, palette::kTan);
        b.frustum(translate({2.0f, g + 1.62f, 0.3f}), 0.35f, 0.0f, 0.3f, 6, palette::kYellow);
    }
    if (kind == 2) {  // a red barn in the corner
        b.box(translate({-3.2f, g + 1.0f, -3.2f}), {2.4f, 2.0f, 2.0f}, palette::kRed, 0.06f);
        b.gableRoof(translate({-3.2f, g + 2.0f, -3.2f}), 2.6f, 2.3f, 1.0f, palette::kWhite, palette::kRed);
    }
}

}  // namespace

std::vector<SightRecipe> natureSights() {
    std::vector<SightRecipe> r;
    r.push_back({"Block5x5", [](MeshBuilder& b) { block(b, 5.0f, 3.5f); }});
    r.push_back({"Block10x10", [](MeshBuilder& b) { block(b, 10.0f, 3.5f); }});
    r.push_back({"Block20x20", [](MeshBuilder& b) { block(b, 20.0f, 3.5f); }});
    r.push_back({"Block5x5_slope1", [](MeshBuilder& b) { slope(b, false); }});
    r.push_back({"Block5x5_slope2", [](MeshBuilder& b) { slope(b, true); }});
    r.push_back({"Block2.5x2.5", [](MeshBuilder& b) { block(b, 2.5f, 3.5f); }});
    r.push_back({"WaterSquare5x5", [](MeshBuilder& b) { water(b, 5.0f); }});
    r.push_back({"WaterSquare10x10", [](MeshBuilder& b) { water(b, 10.0f); }});
    r.push_back({"WaterSquare20x20", [](MeshBuilder& b) { water(b, 20.0f); }});
    r.push_back({"WaterRound_0", [](MeshBuilder& b) { pond(b, 2.5f); }});
    r.push_back({"WaterRound_1", [](MeshBuilder& b) { pond(b, 5.0f); }});
    r.push_back({"WaterSquare2.5x2.5", [](MeshBuilder& b) { water(b, 2.5f); }});
    // The ids count from 1 but the kinds from 0, so Tree1 is kind 0 and Tree12 is the oak. The
    // lambdas must capture i by value, because they run long after the loop has ended.
    for (int i = 0; i < 12; ++i) r.push_back({"Tree" + std::to_string(i + 1), [i](MeshBuilder& b) { tree(b, i); }});
    for (int i = 0; i < 4; ++i) r.push_back({"TreeSakura" + std::to_string(i + 1), [i](MeshBuilder& b) { sakura(b, i); }});
    for (int i = 0; i < 4; ++i) r.push_back({"Farm" + std::to_string(i + 1), [i](MeshBuilder& b) { farm(b, i); }});
    return r;
}

void registerSightTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks) {
    // The frame has no body of its own, so its builder adds nothing.
    reg.add("Sight", [](engine::Node&) {});
    std::vector<SightRecipe> all = natureSights();
    // Both entries are functions returning a fresh list, so the recipes can be moved out of it
    // instead of copied.
    for (auto* list : {buildingSights, landmarkSights})
        for (auto& r : list()) all.push_back(std::move(r));
    // Each built when a stage first places it: a stage shows a few of the kinds.
    for (SightRecipe& r : all)
        reg.add("Sight_" + r.id, [lib, key = "sight/" + r.id, build = std::move(r.build)](engine::Node& root) {
            ModelLibrary::show(root, lib->mesh(key, build));
        });
    registerAnimatedSights(reg, lib, hooks);
}

}  // namespace Velorin::Kivuto
