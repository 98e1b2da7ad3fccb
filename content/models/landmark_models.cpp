// Landmarks, towers, gates and the turning scenery (windmills, Ferris wheel).
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "content/models/sight_parts.h"

namespace Velorin::Kivuto {
namespace {

// Ground level, added to the heights of whatever stands on the ground. sails, ferrisWheel and
// gondola leave it out, because they are modelled about their own pivot and placed by the position
// given to ModelLibrary::part.
constexpr float g = kGroundY;

// A slim strut between two points.
void strut(MeshBuilder& b, const glm::vec3& p, const glm::vec3& q, float t, const glm::vec4& c) {
    // The box is centred on the midpoint of the strut, with its local y axis laid along it, so len
    // goes in as the y size and t is the full thickness.
    const glm::vec3 d = q - p;
    const float len = glm::length(d);
    // Ends that coincide give no direction and would divide by zero below, so nothing is drawn.
    if (len < 1e-4f) return;
    const glm::vec3 y = d / len;
    // The cross product with the up axis shrinks towards zero as the strut nears vertical, so
    // steep struts take a fixed x axis instead.
    const glm::vec3 x = std::abs(y.y) < 0.95f ? glm::normalize(glm::cross(y, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4((p + q) * 0.5f, 1);
    b.box(m, {t, len, t}, c);
}

// The half width follows a square-root curve, so the tower narrows fastest near the ground. With
// height 14 and base 5 it is 2.5 at the foot, about 1.63 at the top of the first band and 0.375 at
// the tip. height must be above zero, since the curve divides by it.
void latticeTower(MeshBuilder& b, float height, float base, const glm::vec4& c1, const glm::vec4& c2) {
    const int bands = 6;
    auto half = [&](float y) { return base * 0.5f * (1.0f - 0.85f * std::sqrt(y / height)); };
    for (int i = 0; i < bands; ++i) {
        const float y0 = height * i / bands, y1 = height * (i + 1) / bands;
        const float h0 = half(y0), h1 = half(y1);
        const glm::vec4 c = i % 2 ? c2 : c1;
        for (int k = 0; k < 4; ++k) {
            // The low bit of k picks the x side and the next bit the z side, which visits all four
            // corners.
            const float sx = k % 2 ? 1.0f : -1.0f, sz = k / 2 ? 1.0f : -1.0f;
            strut(b, {sx * h0, g + y0, sz * h0}, {sx * h1, g + y1, sz * h1}, 0.22f - 0.02f * i, c);
        }
        // One diagonal per face: it is laid out on the +z face, from the lower corner on one side
        // to the upper corner on the other, then carried round by quarter turns.
        for (int side = 0; side < 4; ++side) {
            const glm::mat4 r = rotateY(90.0f * side);
            const glm::vec3 a = glm::vec3(r * glm::vec4(-h0, g + y0, h0, 1)), d = glm::vec3(r * glm::vec4(h1, g + y1, h1, 1));
            strut(b, a, d, 0.08f, c);
        }
        // Decks at one third and two thirds of the height. The legs stand two half widths apart,
        // so 2.6 makes the deck overhang them.
        if (i == 1 || i == 3) b.box(translate({0, g + y1, 0}), {h1 * 2.6f, 0.5f, h1 * 2.6f}, palette::kWhite, 0.1f);
    }
    b.cylinder(translate({0, g + height, 0}), 0.06f, height * 0.18f, 5, c2);
}

void stadium(MeshBuilder& b) {
    b.cylinder(translate({0, g, 0}), 6.0f, 1.8f, 16, palette::kLightGrey);
    b.cylinder(translate({0, g + 1.8f, 0}), 6.2f, 0.3f, 16, palette::kBlue);
    // The pitch is a solid plug whose top, at 2.13, must stay above the rim's 2.1 to show. The
    // markings start at 2.14 to keep clear of the grass in turn.
    b.cylinder(translate({0, g + 1.81f, 0}), 4.6f, 0.32f, 16, palette::kGrass);
    b.box(translate({0, g + 2.15f, 0}), {4.0f, 0.02f, 0.08f}, palette::kWhite);
    // Without caps only the thin side wall is built, so the grass still shows inside the circle.
    b.cylinder(translate({0, g + 2.14f, 0}), 0.8f, 0.02f, 10, palette::kWhite, false);
    for (int i = 0; i < 4; ++i) {
        // 0.78 is about an eighth of a turn, which puts the floodlights on the diagonals.
        const float a = glm::half_pi<float>() * i + 0.78f;
        const glm::vec3 p(5.6f * std::cos(a), g, 5.6f * std::sin(a));
        b.cylinder(translate(p), 0.12f, 5.0f, 5, palette::kGrey);
        b.box(translate(p + glm::vec3(0, 5.0f, 0)), {0.9f, 0.6f, 0.9f}, palette::kYellow, 0.05f);
    }
}

void statue(MeshBuilder& b) {
    b.box(translate({0, g + 0.6f, 0}), {1.6f, 1.2f, 1.6f}, palette::kLightGrey, 0.08f);
    b.box(translate({0, g + 1.3f, 0}), {1.1f, 0.2f, 1.1f}, palette::kGrey, 0.04f);
    b.frustum(translate({0, g + 1.4f, 0}), 0.45f, 0.3f, 1.4f, 8, palette::kTeal);
    b.sphere(translate({0, g + 3.05f, 0}), 0.3f, 3, 8, palette::kTeal);
    // The raised arm ends at height 3.6, where the torch begins, so the two have to move together.
    strut(b, {0.25f, g + 2.6f, 0}, {0.6f, g + 3.6f, 0}, 0.14f, palette::kTeal);
    b.frustum(translate({0.65f, g + 3.6f, 0}), 0.18f, 0.05f, 0.35f, 6, palette::kGold);  // the torch
}

// Any kind other than 0 or 1 gives the needle.
void tower(MeshBuilder& b, int kind) {
    if (kind == 0) {  // a clock tower
        b.box(translate({0, g + 3.0f, 0}), {1.8f, 6.0f, 1.8f}, palette::kTan, 0.08f);
        // The matrices act from right to left: rotateX tips the disc's axis from +y to -z, the
        // shift sets it at 0.92, just outside the wall at 0.9, and rotateY takes it to each side.
        for (int s = 0; s < 4; ++s)
            b.cylinder(rotateY(90.0f * s) * translate({0, g + 5.0f, -0.92f}) * rotateX(-90.0f), 0.6f, 0.05f, 10, palette::kWhite);
        b.hipRoof(translate({0, g + 6.0f, 0}), 2.2f, 2.2f, 2.0f, palette::kGreen);
    } else if (kind == 1) {  // a lighthouse-striped observation tower
        // Each section's top radius is the next one's bottom radius: 1.0 to 0.92, then 0.92 to
        // 0.84, and so on. Five sections of 1.6 end at 8.0, where the glass room starts.
        for (int i = 0; i < 5; ++i)
            b.frustum(translate({0, g + 1.6f * i, 0}), 1.0f - 0.08f * i, 0.92f - 0.08f * i, 1.6f, 10,
                      i % 2 ? palette::kWhite : palette::kRed);
        b.cylinder(translate({0, g + 8.0f, 0}), 0.9f, 1.0f, 10, palette::kGlass);
        b.frustum(translate({0, g + 9.0f, 0}), 1.0f, 0.1f, 0.8f, 10, palette::kRed);
    } else {  // a slim broadcast needle on a disc
        b.frustum(translate({0, g, 0}), 1.2f, 0.5f, 9.0f, 8, palette::kSilver);
        b.cylinder(translate({0, g + 8.0f, 0}), 1.6f, 0.9f, 12, palette::kSky);
        // Spans 8.9 to 9.2, which hides the needle's flat top at 9.0 and gives the antenna its
        // footing.
        b.cylinder(translate({0, g + 8.9f, 0}), 1.0f, 0.3f, 12, palette::kWhite);
        b.frustum(translate({0, g + 9.2f, 0}), 0.3f, 0.05f, 4.0f, 6, palette::kRed);
    }
}

void gate(MeshBuilder& b, const glm::vec4& post, const glm::vec4& roof) {
    for (float x : {-2.0f, 2.0f}) b.cylinder(translate({x, g, 0}), 0.3f, 3.6f, 8, post);
    b.box(translate({0, g + 3.0f, 0}), {4.6f, 0.3f, 0.35f}, post, 0.05f);
    b.box(translate({0, g + 3.75f, 0}), {5.6f, 0.35f, 0.5f}, post, 0.05f);
    b.gableRoof(translate({0, g + 3.95f, 0}), 6.0f, 1.4f, 0.6f, roof, post);
    // The board starts at 3.15, the top of the lower beam, and runs up into the upper one, closing
    // the gap between them.
    b.box(translate({0, g + 3.4f, -0.2f}), {1.2f, 0.5f, 0.05f}, palette::kGold);
}

void torii(MeshBuilder& b) {
    for (float x : {-1.6f, 1.6f}) {
        b.cylinder(translate({x, g, 0}), 0.2f, 3.4f, 8, palette::kRed);
        b.cylinder(translate({x, g, 0}), 0.26f, 0.3f, 8, palette::kBlack);
    }
    b.box(translate({0, g + 2.7f, 0}), {3.9f, 0.22f, 0.26f}, palette::kRed);
    b.box(translate({0, g + 3.45f, 0}), {4.8f, 0.3f, 0.4f}, palette::kRed, 0.05f);
    b.box(translate({0, g + 3.65f, 0}), {5.0f, 0.14f, 0.46f}, palette::kBlack);
    // Spans 2.8 to 3.4, so both ends sink into the beams and leave no gap.
    b.box(translate({0, g + 3.1f, 0}), {0.3f, 0.6f, 0.3f}, palette::kRed);
}

void harukasu(MeshBuilder& b) {
    // A stepped glass tower, the tallest thing in town.
    const float widths[] = {5.0f, 4.0f, 3.0f};
    // y is the foot of the current block, while box takes a centre, hence the half height added in
    // the loop. After three blocks it is 18 above the ground, where the cap goes.
    float y = g;
    for (int i = 0; i < 3; ++i) {
        const float h = 6.0f;
        b.box(translate({0.4f * i, y + h * 0.5f, -0.3f * i}), {widths[i], h, widths[i] * 0.8f}, palette::kSky, 0.1f);
        windowGrid(b, {0.4f * i, y + h * 0.5f, -0.3f * i}, {widths[i], h, widths[i] * 0.8f}, 3, 4, palette::kWindowDark,
                   palette::kSky);
        y += h;
    }
    // 0.8 and -0.6 repeat the third block's offset, 0.4 * 2 and -0.3 * 2, so they must follow any
    // change to the steps in the loop.
    b.box(translate({0.8f, y + 0.2f, -0.6f}), {2.0f, 0.4f, 1.6f}, palette::kWhite, 0.05f);
}

void tsutenkaku(MeshBuilder& b) {
    for (int k = 0; k < 4; ++k) {
        const float sx = k % 2 ? 1.5f : -1.5f, sz = k / 2 ? 1.5f : -1.5f;
        // The legs lean in to half their spread at height 3.0, where the shaft begins and the
        // white deck hides the joint.
        strut(b, {sx, g, sz}, {sx * 0.5f, g + 3.0f, sz * 0.5f}, 0.35f, palette::kLightGrey);
    }
    b.box(translate({0, g + 6.0f, 0}), {1.4f, 6.0f, 1.4f}, palette::kSilver, 0.08f);
    b.box(translate({0, g + 3.0f, 0}), {2.2f, 0.6f, 2.2f}, palette::kWhite, 0.06f);
    b.box(translate({0, g + 8.0f, 0}), {2.2f, 1.2f, 2.2f}, palette::kGlass, 0.1f);
    b.box(translate({0, g + 7.0f, -0.72f}), {1.0f, 0.8f, 0.05f}, palette::kYellow);
    b.frustum(translate({0, g + 8.6f, 0}), 0.3f, 0.05f, 2.0f, 6, palette::kRed);
}

void bigSight(MeshBuilder& b) {
    b.box(translate({0, g + 1.5f, 0}), {3.0f, 3.0f, 3.0f}, palette::kLightGrey, 0.08f);
    // frustum puts the corners of a four-sided shape on the diagonals, so the pyramids stand
    // square to the hall. Their tops reach 2.0 * 0.707, about 1.41, from their own centre, which
    // is less than 1.6 and keeps neighbours apart.
    for (int k = 0; k < 4; ++k) {
        const float sx = k % 2 ? 1.6f : -1.6f, sz = k / 2 ? 1.6f : -1.6f;
        b.cylinder(translate({sx * 0.6f, g, sz * 0.6f}), 0.3f, 3.5f, 6, palette::kSilver);
        // Upside-down pyramids standing on their tips.
        b.frustum(translate({sx, g + 3.0f, sz}), 0.3f, 2.0f, 2.5f, 4, palette::kSilver);
    }
    b.box(translate({0, g + 0.6f, -1.52f}), {1.6f, 1.2f, 0.05f}, palette::kGlass);
}

void castle(MeshBuilder& b) {
    // Stone base, then white storeys under curved grey-green roofs.
    b.frustum(translate({0, g, 0}), 4.2f, 3.4f, 2.2f, 4, palette::kGrey);
    // y is the foot of the next storey and w its width. Walls are 1.6 tall but y rises by 2.0, so
    // each upper storey starts halfway up the 0.8 roof beneath it. Widths run 4.0, 3.1, 2.2, and
    // the 1.3 left after the loop sizes the top roof.
    float y = g + 2.2f, w = 4.0f;
    for (int i = 0; i < 3; ++i) {
        b.box(translate({0, y + 0.8f, 0}), {w, 1.6f, w * 0.8f}, palette::kWhite, 0.05f);
        b.hipRoof(translate({0, y + 1.6f, 0}), w + 0.9f, w * 0.8f + 0.9f, 0.8f, palette::kTeal);
        y += 2.0f;
        w -= 0.9f;
    }
    b.hipRoof(translate({0, y, 0}), w + 0.9f, w + 0.9f, 1.4f, palette::kTeal);
    for (float x : {-0.6f, 0.6f}) b.box(translate({x, y + 1.0f, 0}), {0.15f, 0.5f, 0.3f}, palette::kGold, 0.03f);
}

void pagoda(MeshBuilder& b) {
    b.box(translate({0, g + 0.25f, 0}), {3.6f, 0.5f, 3.6f}, palette::kLightGrey, 0.05f);
    // Stacked like the castle: a step of 1.8 against walls of 1.4 and a roof of 0.7 starts each
    // upper storey 0.3 below the apex of the roof under it.
    float y = g + 0.5f, w = 2.6f;
    for (int i = 0; i < 3; ++i) {
        b.box(translate({0, y + 0.7f, 0}), {w, 1.4f, w}, palette::kRed, 0.05f);
        b.hipRoof(translate({0, y + 1.4f, 0}), w + 1.4f, w + 1.4f, 0.7f, palette::kDarkGrey);
        y += 1.8f;
        w -= 0.4f;
    }
    // y is now 5.9 above the ground and the last roof peaks at 6.2, so the foot of the finial is
    // buried in the roof.
    b.cylinder(translate({0, y, 0}), 0.1f, 2.0f, 6, palette::kGold);
    for (int i = 0; i < 4; ++i) b.cylinder(translate({0, y + 0.4f + 0.35f * i, 0}), 0.3f, 0.08f, 8, palette::kGold);
}

// --- turning scenery ------------------------------------------------------------------

void windmillTower(MeshBuilder& b, bool farm) {
    if (farm) {  // a steel farm pump windmill on four legs
        for (int k = 0; k < 4; ++k) {
            const float sx = k % 2 ? 1.0f : -1.0f, sz = k / 2 ? 1.0f : -1.0f;
            strut(b, {sx, g, sz}, {sx * 0.15f, g + 5.0f, sz * 0.15f}, 0.12f, palette::kSilver);
        }
        b.box(translate({0, g + 2.0f, 0}), {1.4f, 0.1f, 1.4f}, palette::kSilver);
        // The centre height of 5.1 matches the farm hub in registerAnimatedSights; change both
        // together.
        b.box(translate({0, g + 5.1f, 0.2f}), {0.35f, 0.35f, 0.9f}, palette::kRed, 0.05f);
        b.box(translate({0, g + 5.1f, 1.0f}), {0.05f, 0.8f, 0.9f}, palette::kRed);  // tail vane
        b.cylinder(translate({1.6f, g, 1.6f}), 0.7f, 0.9f, 10, palette::kGrey);     // water tank
    } else {
        b.frustum(translate({0, g, 0}), 1.8f, 1.1f, 5.0f, 8, palette::kWhite);
        b.frustum(translate({0, g + 5.0f, 0}), 1.3f, 0.0f, 1.4f, 8, palette::kRed);
        b.box(translate({0, g + 0.6f, -1.65f}), {0.7f, 1.2f, 0.1f}, palette::kBrown);
        for (float y : {2.0f, 3.6f}) b.box(translate({0, g + y, -1.5f}), {0.5f, 0.5f, 0.1f}, palette::kGlass);
    }
}

// Both kinds are built round the origin in the xy plane, so turning the part about z spins them on
// their hub. A farm blade is first tilted about its own length, then moved out to cover 0.15 to
// 1.15, starting at the hub's edge, and last swung to its angle.
void sails(MeshBuilder& b, bool farm) {
    if (farm) {
        for (int i = 0; i < 12; ++i)
            b.box(rotateZ(30.0f * i) * translate({0.65f, 0, 0}) * rotateX(20.0f), {1.0f, 0.22f, 0.03f},
                  i % 2 ? palette::kWhite : palette::kRed);
        b.cylinder(rotateX(-90.0f), 0.15f, 0.2f, 6, palette::kDarkGrey);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const glm::mat4 arm = rotateZ(90.0f * i);
        b.box(arm * translate({1.6f, 0, 0}), {3.2f, 0.12f, 0.12f}, palette::kBrown);
        // The cloth lies on one side of the arm only, 0.05 to 0.65 across it, and turns with the
        // arm matrix, so all four sails face the same way round.
        b.box(arm * translate({1.9f, 0.35f, -0.02f}), {2.4f, 0.6f, 0.04f}, palette::kCream);
    }
    b.sphere(glm::mat4(1.0f), 0.25f, 3, 6, palette::kRed);
}

void ferrisStand(MeshBuilder& b, float hub) {
    // Two A-frames whose inner faces are at 0.66 on either side, which leaves room for the rims at
    // 0.4 to turn between them.
    for (float z : {-0.8f, 0.8f}) {
        strut(b, {-3.0f, g, z}, {0, g + hub, z}, 0.28f, palette::kWhite);
        strut(b, {3.0f, g, z}, {0, g + hub, z}, 0.28f, palette::kWhite);
    }
    b.box(translate({0, g + 0.25f, 0}), {7.0f, 0.5f, 2.6f}, palette::kLightGrey, 0.06f);
    b.box(translate({0, g + 0.9f, -1.0f}), {1.6f, 0.9f, 0.6f}, palette::kYellow, 0.06f);  // ticket booth
}

// The rim is a polygon of straight struts with its corners at the spoke ends.
// registerAnimatedSights hangs the chairs at the same angles, so spokes has to equal the number of
// chairs.
void ferrisWheel(MeshBuilder& b, float r, int spokes) {
    const glm::vec4 rim[] = {palette::kRed, palette::kYellow, palette::kBlue, palette::kGreen};
    for (float z : {-0.4f, 0.4f}) {
        for (int i = 0; i < spokes; ++i) {
            const float a0 = glm::two_pi<float>() * i / spokes, a1 = glm::two_pi<float>() * (i + 1) / spokes;
            strut(b, {r * std::cos(a0), r * std::sin(a0), z}, {r * std::cos(a1), r * std::sin(a1), z}, 0.16f, rim[i % 4]);
            strut(b, {0, 0, z}, {r * std::cos(a0), r * std::sin(a0), z}, 0.07f, palette::kWhite);
        }
    }
    // The axle is shifted by half its length before it is laid along z, so it runs from -0.6 to
    // 0.6 through the hub.
    b.cylinder(rotateX(90.0f) * translate({0, -0.6f, 0}), 0.35f, 1.2f, 8, palette::kDarkGrey);
}

// Everything hangs below the origin, which is the point where the chair is pinned to the rim.
void gondola(MeshBuilder& b, const glm::vec4& c) {
    b.cylinder(translate({0, -0.45f, 0}), 0.03f, 0.45f, 3, palette::kDarkGrey, false);
    b.box(translate({0, -0.75f, 0}), {0.6f, 0.55f, 0.55f}, c, 0.12f);
    b.box(translate({0, -0.45f, 0}), {0.7f, 0.08f, 0.65f}, palette::kWhite, 0.03f);
}

}  // namespace

std::vector<SightRecipe> landmarkSights() {
    std::vector<SightRecipe> r;
    r.push_back({"Stadium1", stadium});
    r.push_back({"Statue1", statue});
    // Tower1 to Tower3 map to kinds 0 to 2. i is copied into the lambda because the recipe
    // outlives the loop.
    for (int i = 0; i < 3; ++i) r.push_back({"Tower" + std::to_string(i + 1), [i](MeshBuilder& b) { tower(b, i); }});
    r.push_back({"ChinatownEntrance", [](MeshBuilder& b) { gate(b, palette::kRed, palette::kGreen); }});
    r.push_back({"AbenoHarukasu", harukasu});
    r.push_back({"Torii", torii});
    r.push_back({"Tsutenkaku", tsutenkaku});
    r.push_back({"BigSight", bigSight});
    r.push_back({"JapCastle", castle});
    r.push_back({"TokyoTower", [](MeshBuilder& b) { latticeTower(b, 14.0f, 5.0f, palette::kOrange, palette::kWhite); }});
    r.push_back({"SanjyuTower", pagoda});
    return r;
}

void registerAnimatedSights(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks) {
    for (bool farm : {false, true}) {
        const std::string id = farm ? "FarmWindmill" : "Windmill1";
        // Within this loop the name tower means the mesh and hides the builder function of that
        // name.
        auto tower = lib->mesh("sight/" + id, [farm](MeshBuilder& b) { windmillTower(b, farm); });
        auto blades = lib->mesh("sight/" + id + "/sails", [farm](MeshBuilder& b) { sails(b, farm); });
        const glm::vec3 hub = farm ? glm::vec3(0, g + 5.1f, -0.35f) : glm::vec3(0, g + 4.6f, -1.45f);
        auto hook = hooks.windmill;
        // Captures copies, so the callback does not depend on hooks or on the locals here staying
        // alive.
        reg.add("Sight_" + id, [=](engine::Node& root) {
            ModelLibrary::show(root, tower);
            WheelParts parts;
            parts.wheel = ModelLibrary::part(root, "WheelPoint", hub, blades);
            if (hook) hook(root, parts);
        });
    }

    // These are constexpr so that the lambdas without captures below can use them.
    constexpr float kHub = 5.2f, kRadius = 4.2f;
    constexpr int kChairs = 8;
    auto stand = lib->mesh("sight/FerrisWheel1", [](MeshBuilder& b) { ferrisStand(b, kHub); });
    auto wheel = lib->mesh("sight/FerrisWheel1/wheel", [](MeshBuilder& b) { ferrisWheel(b, kRadius, kChairs); });
    // Four meshes serve eight chairs: chairs i and i + 4 share a colour.
    std::shared_ptr<const engine::MeshData> chairs[4];
    const glm::vec4 colours[4] = {palette::kRed, palette::kYellow, palette::kSky, palette::kPink};
    for (int i = 0; i < 4; ++i)
        chairs[i] = lib->mesh("sight/FerrisWheel1/chair" + std::to_string(i), [c = colours[i]](MeshBuilder& b) { gondola(b, c); });
    auto hook = hooks.ferrisWheel;
    reg.add("Sight_FerrisWheel1", [=](engine::Node& root) {
        ModelLibrary::show(root, stand);
        WheelParts parts;
        parts.wheel = ModelLibrary::part(root, "WheelPoint", {0, g + kHub, 0}, wheel);
        for (int i = 0; i < kChairs; ++i) {
            // Chairs are placed relative to the wheel, not the root. Chair 0 is at (4.2, 0) and
            // chair 2 at (0, 4.2), the top.
            const float a = glm::two_pi<float>() * i / kChairs;
            parts.chairs.push_back(ModelLibrary::part(*parts.wheel, "Chair" + std::to_string(i),
                                                      {kRadius * std::cos(a), kRadius * std::sin(a), 0}, chairs[i % 4]));
        }
        // Called last, so that the hook receives the wheel with its full list of chairs.
        if (hook) hook(root, parts);
    });
}

}  // namespace Velorin::Kivuto
