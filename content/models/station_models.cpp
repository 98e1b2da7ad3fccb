/*
 * Draws eight station and platform models from boxes, cylinders, spheres and gable roofs, and
 * registers a factory for each under its template name. The build functions choose sizes, colours
 * and positions, and small shared helpers add the slab, canopy, benches, boards and house to the
 * MeshBuilder they are handed. Depth is counted outwards from kEdge and many heights from
 * kPlatformTop, so changing either shifts parts in all the models. Nothing is drawn at
 * registration: the stored lambda, when run, hands the builder to the ModelLibrary and shows the
 * mesh under the given root.
 */
#include <string>

#include "content/models/attachment_models.h"
#include "content/models/palette.h"
#include "content/models/rail_models.h"

// Stations and platforms stand on the rail's left (z > 0), along the whole S0 rail
// (x from -5 to 5 around the anchor); a reversed attachment puts them on the right.
namespace Velorin::Kivuto {
namespace {

constexpr float kPlatformTop = 0.35f;
constexpr float kEdge = 0.85f;  // platform edge from the track centre

// The near side stays at kEdge and extra width grows away from the track: width 2.2 gives a centre
// of 1.95 and a slab from 0.85 to 3.05. A lower bottom only thickens the slab; the top does not
// move.
void platform(MeshBuilder& b, float width, const glm::vec4& top, float bottom = kGroundY) {
    const float z = kEdge + width * 0.5f;
    b.box(translate({0, (kPlatformTop + bottom) * 0.5f, z}), {9.8f, kPlatformTop - bottom, width}, palette::kConcrete, 0.05f);
    // The paving's top is at 0.38 and the safety line's at 0.39, so the surfaces never share a
    // plane and flicker.
    b.box(translate({0, kPlatformTop + 0.01f, z}), {9.7f, 0.04f, width - 0.1f}, top);
    // The yellow safety line along the edge.
    b.box(translate({0, kPlatformTop + 0.025f, kEdge + 0.3f}), {9.7f, 0.03f, 0.14f}, palette::kYellow);
}

void canopy(MeshBuilder& b, float z, float length, float height, const glm::vec4& roof) {
    // Posts start 0.6 from one end and step 2.6 while at least 0.5 is left at the other, so the
    // count follows the length: 6 gives posts at -2.4 and 0.2, 8 gives -3.4, -0.8 and 1.8.
    for (float x = -length * 0.5f + 0.6f; x <= length * 0.5f - 0.5f; x += 2.6f)
        b.cylinder(translate({x, kPlatformTop, z}), 0.08f, height, 6, palette::kWhite);
    // Centred 0.1 above the post tops and 0.2 thick, so the underside rests on them.
    b.box(translate({0, kPlatformTop + height + 0.1f, z}), {length, 0.2f, 1.6f}, roof, 0.08f);
}

void bench(MeshBuilder& b, float x, float z) {
    b.box(translate({x, kPlatformTop + 0.25f, z}), {1.0f, 0.08f, 0.35f}, palette::kBrown, 0.02f);
    // The backrest is on the +z side, so a sitter faces the track at z = 0.
    b.box(translate({x, kPlatformTop + 0.45f, z + 0.15f}), {1.0f, 0.3f, 0.06f}, palette::kBrown, 0.02f);
    for (float dx : {-0.4f, 0.4f}) b.box(translate({x + dx, kPlatformTop + 0.12f, z}), {0.06f, 0.24f, 0.3f}, palette::kDarkGrey);
}

void nameBoard(MeshBuilder& b, float x, float z) {
    for (float dx : {-0.5f, 0.5f}) b.cylinder(translate({x + dx, kPlatformTop, z}), 0.05f, 1.0f, 5, palette::kDarkGrey);
    b.box(translate({x, kPlatformTop + 1.2f, z}), {1.4f, 0.45f, 0.08f}, palette::kWhite, 0.03f);
    // The stripe goes on the board's -z face, which lies at z - 0.04, so it shows towards the
    // track.
    b.box(translate({x, kPlatformTop + 1.2f, z - 0.05f}), {1.1f, 0.1f, 0.02f}, palette::kBlue);
}

// z is the centre of a house 2.6 deep, so the front wall lies at z - 1.3 and the parts on it sit
// just beyond that. The walls start at the ground rather than at the platform, which leaves no gap
// behind the slab.
void stationHouse(MeshBuilder& b, float z, const glm::vec4& wall, const glm::vec4& roof) {
    b.box(translate({0, (kGroundY + 2.6f) * 0.5f, z}), {5.0f, 2.6f - kGroundY, 2.6f}, wall, 0.1f);
    b.gableRoof(translate({0, 2.6f, z}), 5.6f, 3.1f, 1.3f, roof, wall);
    // Doors and windows on the platform side, a clock over the door.
    b.box(translate({0, kPlatformTop + 0.6f, z - 1.31f}), {1.0f, 1.2f, 0.04f}, palette::kBrown);
    for (float x : {-1.7f, 1.7f}) b.box(translate({x, 1.3f, z - 1.31f}), {0.9f, 0.7f, 0.04f}, palette::kGlass);
    // A cylinder grows along its own +y from its base; this turn points it at the track, so the
    // clock face ends at z - 1.37, exactly where the hands begin.
    b.cylinder(translate({0, 2.1f, z - 1.32f}) * rotateX(-90.0f), 0.32f, 0.05f, 10, palette::kWhite);
    b.box(translate({0, 2.12f, z - 1.38f}), {0.05f, 0.24f, 0.02f}, palette::kBlack);
    b.box(translate({0.08f, 2.05f, z - 1.38f}), {0.18f, 0.05f, 0.02f}, palette::kBlack);
    b.box(translate({0, 3.25f, z}), {0.5f, 0.5f, 0.5f}, palette::kYellow, 0.08f);
}

void buildStation(MeshBuilder& b) {
    platform(b, 2.2f, palette::kLightGrey);
    canopy(b, kEdge + 1.1f, 6.0f, 1.8f, palette::kRed);
    bench(b, 3.6f, kEdge + 1.4f);
    nameBoard(b, -3.8f, kEdge + 1.6f);
    // The platform's back edge plus half the house depth: the front wall lands flush with that
    // edge at 3.05. The 2.2 has to follow the platform width above.
    stationHouse(b, kEdge + 2.2f + 1.3f, palette::kCream, palette::kRed);
}

void buildPlatform(MeshBuilder& b) {
    platform(b, 2.2f, palette::kLightGrey);
    canopy(b, kEdge + 1.3f, 4.0f, 1.8f, palette::kRed);
    bench(b, -3.0f, kEdge + 1.5f);
    bench(b, 3.0f, kEdge + 1.5f);
}

// Raised: the platform stands on columns down to the level below, with stairs up.
void elevatedBase(MeshBuilder& b, float width) {
    // The street lies 3.5 below the usual ground. The slab reaches 0.5 below that ground, so the
    // columns fill the remaining 3.0.
    const float below = kGroundY - 3.5f;
    platform(b, width, palette::kLightGrey, kGroundY - 0.5f);
    for (float x : {-4.0f, 0.0f, 4.0f})
        b.box(translate({x, (below + kGroundY - 0.5f) * 0.5f, kEdge + width * 0.5f}), {0.5f, kGroundY - 0.5f - below, 0.5f},
              palette::kCream, 0.08f);
}

void buildStationElevated(MeshBuilder& b) {
    elevatedBase(b, 2.4f);
    canopy(b, kEdge + 1.2f, 8.0f, 1.8f, palette::kBlue);
    nameBoard(b, -1.0f, kEdge + 1.9f);
    bench(b, 2.0f, kEdge + 1.6f);
    // A glass stair tower from the street to the platform.
    const float below = kGroundY - 3.5f, z = kEdge + 2.4f + 1.0f;
    // The tower is 2.0 deep, so its front meets the platform's back edge at 3.25. Its top at 2.4
    // reaches just inside the roof slab, which starts at 2.375.
    b.box(translate({3.0f, (below + 2.4f) * 0.5f, z}), {2.2f, 2.4f - below, 2.0f}, palette::kSky, 0.1f);
    b.box(translate({3.0f, 2.5f, z}), {2.5f, 0.25f, 2.3f}, palette::kBlue, 0.08f);
    // This door stands at street level, under the platform: 1.6 high and centred 0.8 above the
    // street.
    b.box(translate({3.0f, below + 0.8f, z - 1.01f}), {1.0f, 1.6f, 0.04f}, palette::kWhite);
}

void buildPlatformElevated(MeshBuilder& b) {
    elevatedBase(b, 2.4f);
    canopy(b, kEdge + 1.2f, 5.0f, 1.8f, palette::kBlue);
    bench(b, -3.2f, kEdge + 1.6f);
}

// The little country stop: a wooden deck and a hut.
void buildStationLocal(MeshBuilder& b) {
    // The deck is 1.8 deep, so a centre 0.9 beyond kEdge keeps the same clearance to the track as
    // the concrete platforms.
    const float z = kEdge + 0.9f;
    b.box(translate({0, (kPlatformTop + kGroundY) * 0.5f, z}), {8.0f, kPlatformTop - kGroundY, 1.8f}, palette::kTan, 0.04f);
    // Planks 0.7 wide at every 0.8 leave gaps of 0.1 where the tan deck shows through.
    for (float x = -3.6f; x <= 3.6f; x += 0.8f)
        b.box(translate({x, kPlatformTop + 0.01f, z}), {0.7f, 0.03f, 1.7f}, palette::kBrown);
    // The hut is 1.2 deep, so this shift puts its back wall on the deck's rear edge and leaves 0.6
    // of deck clear in front.
    const float hz = z + 0.3f;
    b.box(translate({1.5f, kPlatformTop + 0.8f, hz}), {2.4f, 1.6f, 1.2f}, palette::kCream, 0.06f);
    b.gableRoof(translate({1.5f, kPlatformTop + 1.6f, hz}), 2.8f, 1.8f, 0.8f, palette::kGreen, palette::kCream);
    b.box(translate({1.5f, kPlatformTop + 0.6f, hz - 0.61f}), {0.7f, 1.1f, 0.03f}, palette::kBrown);
    bench(b, -1.5f, z + 0.4f);
    nameBoard(b, -3.2f, z + 0.6f);
    b.cylinder(translate({3.4f, kPlatformTop, z + 0.6f}), 0.05f, 1.8f, 5, palette::kDarkGrey);
    b.sphere(translate({3.4f, kPlatformTop + 1.9f, z + 0.6f}), 0.18f, 3, 6, palette::kYellow);
}

void buildPlatformLocal(MeshBuilder& b) {
    const float z = kEdge + 0.9f;
    b.box(translate({0, (kPlatformTop + kGroundY) * 0.5f, z}), {8.0f, kPlatformTop - kGroundY, 1.8f}, palette::kTan, 0.04f);
    for (float x = -3.6f; x <= 3.6f; x += 0.8f)
        b.box(translate({x, kPlatformTop + 0.01f, z}), {0.7f, 0.03f, 1.7f}, palette::kBrown);
    bench(b, 0.0f, z + 0.4f);
    for (float x : {-3.4f, 3.4f}) {
        b.cylinder(translate({x, kPlatformTop, z + 0.6f}), 0.05f, 1.8f, 5, palette::kDarkGrey);
        b.sphere(translate({x, kPlatformTop + 1.9f, z + 0.6f}), 0.18f, 3, 6, palette::kYellow);
    }
}

// Island platforms fill the lattice gap to the next track (5 away) and serve both sides.
void buildIsland(MeshBuilder& b, bool station) {
    // The width is what remains of 5.0 after kEdge is kept free at both tracks: 3.3, from 0.85 to
    // 4.15 around the centre 2.5.
    const float width = 5.0f - 2 * kEdge, z = 2.5f;
    b.box(translate({0, (kPlatformTop + kGroundY) * 0.5f, z}), {9.8f, kPlatformTop - kGroundY, width}, palette::kConcrete, 0.05f);
    b.box(translate({0, kPlatformTop + 0.01f, z}), {9.7f, 0.04f, width - 0.1f}, palette::kLightGrey);
    // One safety line for each track, at 1.15 and 3.85, both 0.3 in from their edge.
    for (float e : {kEdge + 0.3f, 5.0f - kEdge - 0.3f})
        b.box(translate({0, kPlatformTop + 0.025f, e}), {9.7f, 0.03f, 0.14f}, palette::kYellow);
    const float len = station ? 8.0f : 4.0f;
    for (float x = -len * 0.5f + 0.6f; x <= len * 0.5f - 0.5f; x += 2.4f)
        b.cylinder(translate({x, kPlatformTop, z}), 0.1f, 1.9f, 6, palette::kWhite);
    b.box(translate({0, kPlatformTop + 2.0f, z}), {len, 0.2f, width - 0.2f}, station ? palette::kOrange : palette::kTeal, 0.08f);
    b.gableRoof(translate({0, kPlatformTop + 2.1f, z}), len, width - 0.6f, 0.5f, station ? palette::kOrange : palette::kTeal,
                palette::kWhite);
    bench(b, -2.0f, z);
    bench(b, 2.0f, z);
    if (station) {
        // A kiosk and the stairs down to the underpass.
        b.box(translate({-3.9f, kPlatformTop + 0.7f, z}), {1.2f, 1.4f, 1.2f}, palette::kYellow, 0.08f);
        b.box(translate({3.9f, kPlatformTop + 0.5f, z}), {1.4f, 1.0f, 1.4f}, palette::kSky, 0.08f);
        nameBoard(b, 0.0f, z - 0.6f);
    }
}

}  // namespace

// Each stored lambda holds its own copy of the shared pointer, so the library lives at least as
// long as the factories do.
void registerStationTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib) {
    using Fn = void (*)(MeshBuilder&);
    // The table holds plain function pointers. The island lambdas convert to one only because they
    // capture nothing, which is why the flag is written out inside them.
    const std::pair<const char*, Fn> rows[] = {
        {"Station", buildStation},
        {"Platform", buildPlatform},
        {"Station_elevated", buildStationElevated},
        {"Platform_elevated", buildPlatformElevated},
        {"Station_local", buildStationLocal},
        {"Platform_local", buildPlatformLocal},
        {"Station_island", [](MeshBuilder& b) { buildIsland(b, true); }},
        {"Platform_island", [](MeshBuilder& b) { buildIsland(b, false); }}};
    // Built when a stage first places one.
    for (auto [name, fn] : rows)
        reg.add(name, [lib, key = std::string(name), fn = fn](engine::Node& root) { ModelLibrary::show(root, lib->mesh(key, fn)); });
}

}  // namespace Velorin::Kivuto
