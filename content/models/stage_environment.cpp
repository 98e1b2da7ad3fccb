#include "content/models/stage_environment.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace Velorin::Kivuto {
namespace {

// A soft, slightly mottled green like the felt mat of a model railway: broad patches of a
// lighter and a deeper green that fade into each other, never a grid.
glm::vec4 matColour(float x, float z) {
    const float n = 0.5f + 0.22f * std::sin(x * 0.021f + 0.7f) * std::cos(z * 0.027f - 0.4f) +
                    0.16f * std::sin((x + z) * 0.047f + 1.3f) + 0.12f * std::cos((x - 2.0f * z) * 0.033f);
    // Towards the mat's edge the patches fade into the deep green of the grass beyond it.
    const float edge = std::min({(x + 160.0f) / 80.0f, (520.0f - x) / 80.0f, (z + 180.0f) / 80.0f, (180.0f - z) / 80.0f});
    const float t = std::clamp(n, 0.0f, 1.0f) * std::clamp(edge, 0.0f, 1.0f);
    const glm::vec4 deep = palette::rgb(96, 160, 76), light = palette::rgb(122, 184, 92);
    return deep + (light - deep) * t;
}

void ground(MeshBuilder& b) {
    // The mat where the stages lie, in cells fine enough for its patches to stay round;
    // plain grass beyond it to the horizon.
    const float y = kGroundY - 0.01f, half = 1500.0f, cell = 30.0f;
    const int x0 = -6, x1 = 18, z0 = -6, z1 = 6;
    const std::size_t first = b.mesh().vertices.size();
    for (int i = x0; i < x1; ++i)
        for (int k = z0; k < z1; ++k) {
            const float x = i * cell, z = k * cell;
            b.quadFacing(glm::mat4(1.0f), {x, y, z}, {x + cell, y, z}, {x + cell, y, z + cell}, {x, y, z + cell}, {0, 1, 0},
                         palette::kGrass);
        }
    auto& v = b.mesh().vertices;
    for (std::size_t i = first; i < v.size(); ++i) v[i].color = matColour(v[i].position.x, v[i].position.z);
    // The grass beyond, as a frame round the mat rather than a sheet under it: two sheets
    // a hair apart fight over every pixel far from the camera.
    const float mx0 = x0 * cell, mx1 = x1 * cell, mz0 = z0 * cell, mz1 = z1 * cell;
    const glm::vec4 beyond = palette::rgb(96, 160, 76);
    auto sheet = [&](float ax, float az, float bx, float bz) {
        b.quadFacing(glm::mat4(1.0f), {ax, y, az}, {bx, y, az}, {bx, y, bz}, {ax, y, bz}, {0, 1, 0}, beyond);
    };
    sheet(-half, -half, half, mz0);
    sheet(-half, mz1, half, half);
    sheet(-half, mz0, mx0, mz1);
    sheet(mx1, mz0, half, mz1);
}

// A ring of soft hills on the horizon and a few clouds, in pieces whose screen boxes stay
// small: smoothing edges runs only where something is drawn.
// Stages run a few hundred units east from the origin: the ring is centred on their middle.
const glm::vec3 kSkyMiddle(160.0f, 0.0f, 0.0f);
constexpr int kHills = 24, kHillsPerPiece = 2, kClouds = 10;

void hills(MeshBuilder& b, int piece) {
    for (int i = piece * kHillsPerPiece; i < (piece + 1) * kHillsPerPiece; ++i) {
        const float a = glm::two_pi<float>() * i / kHills, r = 900.0f + 80.0f * std::sin(i * 2.7f);
        const float h = 90.0f + 40.0f * std::sin(i * 1.9f);
        b.frustum(translate(kSkyMiddle + glm::vec3(r * std::cos(a), kGroundY - 1.0f, r * std::sin(a))), 150.0f, 0.0f, h,
                  7, i % 2 ? palette::kDarkGreen : palette::kGreen);
    }
}

glm::vec3 cloudCentre(int i) {
    const float a = glm::two_pi<float>() * i / kClouds + 0.3f, r = 450.0f + 120.0f * (i % 3);
    return kSkyMiddle + glm::vec3(r * std::cos(a), 140.0f + 25.0f * (i % 2), r * std::sin(a));
}

void cloud(MeshBuilder& b) {
    for (int k = 0; k < 3; ++k)
        b.sphere(translate(glm::vec3(22.0f * (k - 1), k == 1 ? 9.0f : 0.0f, 0)), k == 1 ? 22.0f : 15.0f, 3, 6,
                 palette::kWhite);
}

}  // namespace

void registerStageEnvironmentTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib) {
    auto g = lib->mesh("stage/ground", ground);
    std::vector<std::shared_ptr<const engine::MeshData>> ring;
    for (int i = 0; i < kHills / kHillsPerPiece; ++i)
        ring.push_back(lib->mesh("stage/hills" + std::to_string(i), [i](MeshBuilder& b) { hills(b, i); }));
    auto c = lib->mesh("stage/cloud", cloud);
    reg.add("StageGround", [g](engine::Node& root) {
        engine::Material m = ModelLibrary::material();
        m.castShadows = false;
        ModelLibrary::show(root, g, m);
        // Its patches fade smoothly and its border lies past the hills.
        if (auto* mr = root.getComponent<engine::MeshRenderer>()) mr->antialiased = false;
    });
    reg.add("StageSky", [ring, c](engine::Node& root) {
        engine::Material m = ModelLibrary::material();
        m.castShadows = false;
        for (std::size_t i = 0; i < ring.size(); ++i) ModelLibrary::show(*root.addChild("Hills" + std::to_string(i)), ring[i], m);
        for (int i = 0; i < kClouds; ++i) {
            engine::Node* n = root.addChild("Cloud" + std::to_string(i));
            n->setLocalPosition(cloudCentre(i));
            ModelLibrary::show(*n, c, m);
        }
    });
    reg.add("StageLight", [](engine::Node& root) {
        auto* sun = root.addComponent<engine::Light>();
        sun->color = {1.0f, 0.97f, 0.9f};
        // A strong sky light keeps the shaded sides of toys bright rather than grey.
        sun->ambient = {0.68f, 0.69f, 0.74f};
        sun->intensity = 0.62f;
        sun->shadowStrength = 0.35f;
        root.setLocalEulerAngles({52.0f, -35.0f, 0.0f});
    });
}

void applyStageSky(engine::Camera& camera) {
    camera.clear = engine::Camera::Clear::Color;
    camera.clearColor = kSkyColor;
    camera.farClip = std::max(camera.farClip, 3000.0f);
}

engine::RenderSettings stageRenderSettings(bool highQuality) {
    engine::RenderSettings s = highQuality ? engine::RenderSettings::high() : engine::RenderSettings::low();
    s.backgroundColor = kSkyColor;
    return s;
}

}  // namespace Velorin::Kivuto
