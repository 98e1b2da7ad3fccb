#include "content/models/rail_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/palette.h"
#include "content/models/path_sweep.h"
#include "engine/render/box_collider.h"
#include "track/rail_path_define.h"

namespace Velorin::Kivuto {
namespace {

int segmentsFor(RAIL_TYPE t) {
    switch (t) {
        case RAIL_TYPE::C0_L:
        case RAIL_TYPE::C0_R:
        case RAIL_TYPE::C1_L:
        case RAIL_TYPE::C1_R: return 8;
        case RAIL_TYPE::U0:
        case RAIL_TYPE::D0: return 12;
        case RAIL_TYPE::U1:
        case RAIL_TYPE::D1: return 10;
        default: return 1;
    }
}

void buildRail(MeshBuilder& b, RAIL_TYPE type) {
    const auto fr = framesAlong(type, segmentsFor(type));
    const float g = kGauge * 0.5f;
    // Ballast: a low bank with sloped sides, from the ground up to just under the sleepers.
    const float by = kGroundY - kRailTopY;  // offsets below the path
    sweep(b, fr, {{0.95f, by}, {0.72f, -0.17f}, {-0.72f, -0.17f}, {-0.95f, by}}, palette::kBallast);
    const bool ramp = type == RAIL_TYPE::U0 || type == RAIL_TYPE::U1 || type == RAIL_TYPE::D0 || type == RAIL_TYPE::D1;
    if (ramp) {
        // A ramp runs on a grassy embankment from the ground up to the raised line, deep
        // enough to reach the ground from two levels up (the rest is hidden under it), with a
        // stone abutment at each end.
        const float deep = -8.0f;
        sweep(b, fr, {{3.6f, deep}, {1.0f, by}}, palette::kGreen);
        sweep(b, fr, {{-1.0f, by}, {-3.6f, deep}}, palette::kGreen);
        for (int end = 0; end < 2; ++end) {
            const PathFrame& f = end == 0 ? fr.front() : fr.back();
            const glm::vec3 out = end == 0 ? -f.forward : f.forward;
            auto at = [&](float side, float up) { return f.p + f.left * side + glm::vec3(0, up, 0); };
            b.quadFacing(glm::mat4(1.0f), at(3.6f, deep), at(1.0f, by), at(-1.0f, by), at(-3.6f, deep), out,
                         palette::kLightGrey);
        }
    } else {
        // A concrete deck under the bank: hidden in the ground at level 1, a viaduct deck above.
        sweep(b, fr, {{1.0f, by}, {1.0f, by - 0.35f}, {-1.0f, by - 0.35f}, {-1.0f, by}}, palette::kConcrete);
    }
    // Rails: a head on each side, top at the path.
    for (float side : {g, -g})
        sweep(b, fr, {{side + 0.06f, -0.14f}, {side + 0.06f, 0.0f}, {side - 0.06f, 0.0f}, {side - 0.06f, -0.14f}},
              palette::kRail);
    // Sleepers about every metre of path.
    const auto pts = RailPathDefine::PathVecs(type);
    const float len = RailPathDefine::length(type);
    const int count = std::max(3, static_cast<int>(std::round(len / 1.0f)));
    const auto all = framesAlong(type, static_cast<int>(pts.size()) - 1);
    for (int i = 0; i < count; ++i) {
        const float s = (i + 0.5f) / count;
        const PathFrame& f = all[static_cast<std::size_t>(s * (all.size() - 1))];
        // Only the top and the two long sides rise above the ballast: six triangles a sleeper.
        const glm::mat4 m = frameMatrix(f, {0, -0.17f, 0});
        const float x = 0.18f, y = 0.05f, z = 0.65f;
        b.quadFacing(m, {-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}, glm::vec3(m[1]), palette::kSleeper);
        b.quadFacing(m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, glm::vec3(m[0]), palette::kSleeper);
        b.quadFacing(m, {-x, -y, -z}, {-x, y, -z}, {-x, y, z}, {-x, -y, z}, -glm::vec3(m[0]), palette::kSleeper);
    }
}

// The point's lever stands on the ground beside the track (the pin builder puts it there),
// in a frame with x along the trunk towards the branches and z to the left: a round yellow
// plinth, the lever's box, the lever with a red knob, and an arrow to each side of which only
// the one for the set branch shows.
void buildPoint(MeshBuilder& base, MeshBuilder& bar, MeshBuilder& left, MeshBuilder& right) {
    const float g = kGroundY;
    base.cylinder(translate({0, g, 0}), 0.62f, 0.22f, 10, palette::kYellow);
    base.cylinder(translate({0, g, 0}), 0.7f, 0.1f, 10, palette::kOrange);
    base.box(translate({0, g + 0.4f, 0}), {0.5f, 0.36f, 0.7f}, palette::kDarkGrey, 0.05f);
    bar.box(translate({0, 0.45f, 0}), {0.14f, 0.9f, 0.14f}, palette::kSilver, 0.03f);
    bar.sphere(translate({0, 0.95f, 0}), 0.24f, 4, 6, palette::kRed);
    for (auto [mb, sign, color] : {std::tuple{&left, 1.0f, palette::kLime}, std::tuple{&right, -1.0f, palette::kSky}}) {
        const glm::mat4 m = rotateX(sign * 90.0f);
        mb->cylinder(m, 0.15f, 0.5f, 6, color);
        mb->frustum(m * translate({0, 0.5f, 0}), 0.32f, 0.0f, 0.4f, 6, color);
    }
}

// A buffer stop at a track's end, in the frame of the end pin turned so that +x points out
// of the track: two sprung buffers face the coming train just past the rail ends, on a
// red and white beam held by a sleeper frame.
void buildBufferStop(MeshBuilder& b) {
    const float g = kGroundY;
    b.box(translate({0.75f, g + 0.12f, 0}), {1.7f, 0.24f, 2.0f}, palette::kSleeper);
    for (float z : {kGauge * 0.5f, -kGauge * 0.5f}) {
        // Rails bent up from the track into the frame's struts.
        b.box(translate({0.75f, 0.35f, z}) * rotateZ(-28.0f), {1.5f, 0.12f, 0.12f}, palette::kRail);
        b.box(translate({0.42f, 0.3f, z}), {0.12f, 0.9f, 0.12f}, palette::kDarkGrey);
    }
    b.box(translate({0.4f, 0.72f, 0}), {0.22f, 0.34f, 1.9f}, palette::kRed);
    for (float z : {0.48f, -0.48f}) b.panel(translate({0.288f, 0.72f, z}) * rotateY(-90.0f), 0.4f, 0.34f, palette::kWhite);
    for (float z : {0.42f, -0.42f}) {
        b.cylinder(translate({0.3f, 0.72f, z}) * rotateZ(90.0f), 0.07f, 0.12f, 6, palette::kDarkGrey, false);
        b.cylinder(translate({0.18f, 0.72f, z}) * rotateZ(90.0f), 0.15f, 0.05f, 8, palette::kYellow);
    }
    // A lamp on top so the end shows from afar.
    b.cylinder(translate({0.45f, 0.89f, 0}), 0.05f, 0.35f, 5, palette::kDarkGrey, false);
    b.sphere(translate({0.45f, 1.3f, 0}), 0.13f, 2, 5, palette::kRed);
}

void buildGirder(MeshBuilder& b) {
    // Spans one level: from under the ballast down to the next level's ground.
    const float top = kGroundY, bottom = kGroundY - 3.5f;
    b.box(translate({0, (top + bottom) * 0.5f - 0.15f, 0}), {0.8f, top - bottom - 0.3f, 0.8f}, palette::kCream, 0.12f);
    b.box(translate({0, top - 0.18f, 0}), {0.9f, 0.36f, 2.3f}, palette::kOrange, 0.08f);
    b.box(translate({0, bottom + 0.12f, 0}), {1.2f, 0.24f, 1.2f}, palette::kTan, 0.06f);
}

}  // namespace

std::shared_ptr<const engine::MeshData> railMesh(ModelLibrary& lib, RAIL_TYPE type) {
    return lib.mesh(std::string("rail/") + std::string(railTypeName(type)),
                    [type](MeshBuilder& b) { buildRail(b, type); });
}

void registerRailTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks) {
    reg.add("Rail", [](engine::Node& root) { root.addChild("AxisOfRotation")->addChild("RailPath"); });

    for (int i = 0; i < kRailTypeCount; ++i) {
        const auto type = static_cast<RAIL_TYPE>(i);
        auto mesh = railMesh(*lib, type);
        const glm::vec3 end = RailPathDefine::PathVecs(type).back();
        reg.add(std::string(railTypeName(type)), [mesh, end](engine::Node& root) {
            ModelLibrary::show(root, mesh);
            engine::Node* tips = root.addChild("Tips");
            tips->addChild("Start");
            tips->addChild("End")->setLocalPosition(end);
        });
    }

    MeshBuilder base, bar, left, right;
    buildPoint(base, bar, left, right);
    auto baseMesh = base.finish(), barMesh = bar.finish(), leftMesh = left.finish(), rightMesh = right.finish();
    auto pointHook = hooks.point;
    auto stopMesh = lib->mesh("pin/bufferStop", buildBufferStop);
    reg.add("Pin", [=](engine::Node& root) {
        // Shown at a track's end by the pin builder, turned to face the track.
        ModelLibrary::part(root, "BufferStop", {0, 0, 0}, stopMesh)->setActive(false);
        engine::Node* point = root.addChild("Point");
        // Large enough to read as a toy lever from the play camera.
        point->setLocalScale(glm::vec3(1.4f));
        ModelLibrary::show(*point, baseMesh);
        engine::Node* collider = point->addChild("PointCollider");
        // The box encloses the whole lever and its arrows, so a tap on them meets it first.
        collider->addComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(1.6f, 1.9f, 2.6f));
        PointParts parts;
        parts.bar = ModelLibrary::part(*collider, "Bar", {0, 0.25f, 0}, barMesh);
        parts.bar->setLocalEulerAngles({-35.0f, 0.0f, 0.0f});
        parts.turnLeftMarker = ModelLibrary::part(*collider, "PointTurnLeftCylinder", {0, 0.05f, 0.55f}, leftMesh);
        parts.turnRightMarker = ModelLibrary::part(*collider, "PointTurnRightCylinder", {0, 0.05f, -0.55f}, rightMesh);
        parts.turnLeftMarker->setActive(false);
        if (pointHook) pointHook(*collider, parts);
    });

    auto girder = lib->mesh("girder", buildGirder);
    reg.add("Girder", [girder](engine::Node& root) { ModelLibrary::show(root, girder); });
}

}  // namespace Velorin::Kivuto
