#include "content/models/stage_environment.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/models/palette.h"
#include "content/models/rail_models.h"
#include "engine/render/light.h"

namespace Velorin::Kivuto {
namespace {

void ground(MeshBuilder& b) {
    // A play mat of two greens in 20-unit squares where the stages lie, plain grass beyond.
    const float y = kGroundY - 0.01f, half = 1500.0f, tile = 20.0f;
    const int x0 = -5, x1 = 23, z0 = -8, z1 = 8;
    for (int i = x0; i < x1; ++i)
        for (int k = z0; k < z1; ++k) {
            const float x = i * tile, z = k * tile;
            b.quadFacing(glm::mat4(1.0f), {x, y, z}, {x + tile, y, z}, {x + tile, y, z + tile}, {x, y, z + tile}, {0, 1, 0},
                         (i + k) % 2 ? palette::kGrass : palette::kGrassLight);
        }
    const float yo = y - 0.05f;
    b.quadFacing(glm::mat4(1.0f), {-half, yo, -half}, {half, yo, -half}, {half, yo, half}, {-half, yo, half}, {0, 1, 0},
                 palette::kGrass);
}

void sky(MeshBuilder& b) {
    // A ring of soft hills on the horizon and a few clouds.
    // Stages run a few hundred units east from the origin: the ring is centred on their middle.
    const glm::vec3 mid(160.0f, 0.0f, 0.0f);
    for (int i = 0; i < 24; ++i) {
        const float a = glm::two_pi<float>() * i / 24.0f, r = 900.0f + 80.0f * std::sin(i * 2.7f);
        const float h = 90.0f + 40.0f * std::sin(i * 1.9f);
        b.frustum(translate(mid + glm::vec3(r * std::cos(a), kGroundY - 1.0f, r * std::sin(a))), 150.0f, 0.0f, h, 7,
                  i % 2 ? palette::kDarkGreen : palette::kGreen);
    }
    for (int i = 0; i < 10; ++i) {
        const float a = glm::two_pi<float>() * i / 10.0f + 0.3f, r = 450.0f + 120.0f * (i % 3);
        const glm::vec3 c = mid + glm::vec3(r * std::cos(a), 140.0f + 25.0f * (i % 2), r * std::sin(a));
        for (int k = 0; k < 3; ++k)
            b.sphere(translate(c + glm::vec3(22.0f * (k - 1), k == 1 ? 9.0f : 0.0f, 0)), k == 1 ? 22.0f : 15.0f, 3, 6,
                     palette::kWhite);
    }
}

}  // namespace

void registerStageEnvironmentTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib) {
    auto g = lib->mesh("stage/ground", ground);
    auto s = lib->mesh("stage/sky", sky);
    reg.add("StageGround", [g](engine::Node& root) {
        engine::Material m = ModelLibrary::material();
        m.castShadows = false;
        ModelLibrary::show(root, g, m);
    });
    reg.add("StageSky", [s](engine::Node& root) {
        engine::Material m = ModelLibrary::material();
        m.castShadows = false;
        ModelLibrary::show(root, s, m);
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
    s.shadowDistance = 60.0f;
    s.shadowMapSize = 1024;  // the software renderer pays per shadow-map pixel; 1024 keeps toy shadows crisp enough
    s.backgroundColor = kSkyColor;
    return s;
}

}  // namespace Velorin::Kivuto
