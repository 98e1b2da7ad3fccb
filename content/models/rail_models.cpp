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
    // A concrete deck under the bank: hidden in the ground at level 1, a viaduct deck above.
    sweep(b, fr, {{1.0f, by}, {1.0f, by - 0.35f}, {-1.0f, by - 0.35f}, {-1.0f, by}}, palette::kConcrete);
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

void buildPoint(MeshBuilder& base, MeshBuilder& bar, MeshBuilder& left, MeshBuilder& right) {
    // A floating signal badge over the joint, high enough to clear the trains' roofs.
    base.cylinder(translate({0, 2.5f, 0}), 0.75f, 0.22f, 10, palette::kYellow);
    base.cylinder(translate({0, 2.45f, 0}), 0.82f, 0.08f, 10, palette::kOrange);
    base.box(translate({0, 2.83f, 0}), {0.34f, 0.2f, 0.5f}, palette::kDarkGrey, 0.05f);
    bar.box(translate({0, 0.45f, 0}), {0.14f, 0.9f, 0.14f}, palette::kSilver, 0.03f);
    bar.sphere(translate({0, 0.95f, 0}), 0.22f, 4, 6, palette::kRed);
    // Direction markers: an arrow on each side, only one shown.
    for (auto [mb, sign, color] : {std::tuple{&left, 1.0f, palette::kLime}, std::tuple{&right, -1.0f, palette::kSky}}) {
        const glm::mat4 m = translate({0, 0, 0}) * rotateX(sign * 90.0f);
        mb->cylinder(m, 0.14f, 0.5f, 6, color);
        mb->frustum(m * translate({0, 0.5f, 0}), 0.3f, 0.0f, 0.4f, 6, color);
    }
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
    reg.add("Pin", [=](engine::Node& root) {
        engine::Node* point = root.addChild("Point");
        ModelLibrary::show(*point, baseMesh);
        engine::Node* collider = point->addChild("PointCollider");
        // The box encloses the whole badge so that a tap on it meets the collider first.
        collider->addComponent<engine::BoxCollider>(glm::vec3(0.0f, 2.75f, 0.0f), glm::vec3(2.2f, 1.9f, 2.2f));
        PointParts parts;
        parts.bar = ModelLibrary::part(*collider, "Bar", {0, 2.9f, 0}, barMesh);
        parts.bar->setLocalEulerAngles({-35.0f, 0.0f, 0.0f});
        parts.turnLeftMarker = ModelLibrary::part(*collider, "PointTurnLeftCylinder", {0, 2.6f, 0.55f}, leftMesh);
        parts.turnRightMarker = ModelLibrary::part(*collider, "PointTurnRightCylinder", {0, 2.6f, -0.55f}, rightMesh);
        parts.turnLeftMarker->setActive(false);
        if (pointHook) pointHook(*collider, parts);
    });

    auto girder = lib->mesh("girder", buildGirder);
    reg.add("Girder", [girder](engine::Node& root) { ModelLibrary::show(root, girder); });
}

}  // namespace Velorin::Kivuto
