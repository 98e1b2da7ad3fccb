/*
 * Assembles a small 3D scene in code: meshes are generated as vertex and index data, hung on nodes
 * by addShape, and viewed by one camera under one light. registerDemoScene passes buildDemoScene
 * to the registry under the scene's name; the builder fills the root node it is given and adds the
 * button last.
 */
#include "demo_scene.h"

#include <cmath>

#include "demo_button.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace demo {
namespace {

constexpr float kPi = 3.14159265358979f;

// Turns its node slowly about y, so a window shows that frames run.
class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 30.0f;
    void update() override {
        // Scaling by the frame's duration keeps the speed independent of the frame rate: at 30
        // degrees per second, a 0.1 s frame turns 3 degrees.
        node()->rotate({0.0f, degreesPerSecond * world()->time().deltaTime, 0.0f});
    }
};

engine::Node* addShape(engine::Node& parent, const char* name, std::shared_ptr<engine::MeshData> mesh,
                       glm::vec3 position, glm::vec3 scale) {
    engine::Node* n = parent.addChild(name);
    n->setLocalPosition(position);
    n->setLocalScale(scale);
    n->addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{});
    return n;
}

}  // namespace

std::shared_ptr<engine::MeshData> makeBoxMesh(const glm::vec4& color) {
    auto mesh = std::make_shared<engine::MeshData>();
    const glm::vec3 c[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                            {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    // Each face as a quad, counter-clockwise seen from outside.
    const int faces[6][4] = {{1, 0, 3, 2}, {4, 5, 6, 7}, {0, 4, 7, 3}, {5, 1, 2, 6}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    // Splits each quad along the diagonal from its first to its third corner, which keeps the
    // winding: {1, 0, 3, 2} becomes 1-0-3 and 1-3-2. Corners are not shared between faces.
    for (const auto& f : faces) {
        mesh->addTriangle(c[f[0]], c[f[1]], c[f[2]], color);
        mesh->addTriangle(c[f[0]], c[f[2]], c[f[3]], color);
    }
    return mesh;
}

std::shared_ptr<engine::MeshData> makeSphereMesh(const glm::vec4& color, int rings, int segments) {
    auto mesh = std::make_shared<engine::MeshData>();
    // Both loops include their end value, giving (rings + 1) * (segments + 1) vertices, 17 * 25 =
    // 425 by default. The last column repeats the first one's positions so that the texture
    // coordinate can reach 1 at the seam instead of wrapping back to 0. Both counts must be at
    // least 1, since they are divisors.
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / rings;
        const float phi = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float theta = float(s) / segments * 2.0f * kPi;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            mesh->vertices.push_back({n * 0.5f, n, color, {float(s) / segments, v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is a vertex and b the one below it in the next row. With 24 segments a row holds
            // 25, so r = 1, s = 2 gives a = 27, b = 52 and the triangles 27-28-52 and 28-53-52. In
            // the top ring a and a + 1 are both at the pole, so the first triangle has no area
            // there.
            const std::uint32_t a = r * row + s, b = a + row;
            // Counter-clockwise seen from outside.
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return mesh;
}

void buildDemoScene(engine::World& world, engine::Node& root) {
    engine::Node* cam = root.addChild("Main Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->fieldOfView = 45.0f;
    camera->clearColor = {0.55f, 0.78f, 0.95f, 1.0f};
    cam->setPosition({0.0f, 5.5f, -11.0f});
    cam->lookAt({0.0f, 0.6f, 0.0f});

    engine::Node* sun = root.addChild("Sun");
    sun->addComponent<engine::Light>();
    sun->setEulerAngles({50.0f, -30.0f, 0.0f});

    // The slab is 0.2 thick and centred at -0.1, so its top is at y = 0. The other shapes sit on
    // it because their y is half their height: RedBox is 1.5 high at 0.75. Change scale and
    // position together.
    addShape(root, "Ground", makeBoxMesh({0.45f, 0.75f, 0.35f, 1.0f}), {0, -0.1f, 0}, {16, 0.2f, 12});
    addShape(root, "RedBox", makeBoxMesh({0.90f, 0.25f, 0.22f, 1.0f}), {-3.0f, 0.75f, 0.5f}, {1.5f, 1.5f, 1.5f})
        ->addComponent<DemoSpinner>();
    addShape(root, "BlueSphere", makeSphereMesh({0.25f, 0.45f, 0.95f, 1.0f}), {0.0f, 1.0f, 1.5f}, {2, 2, 2});
    addShape(root, "YellowBox", makeBoxMesh({0.98f, 0.82f, 0.20f, 1.0f}), {3.0f, 0.5f, 0.0f}, {1, 1, 2.2f});
    addShape(root, "OrangeSphere", makeSphereMesh({0.98f, 0.55f, 0.15f, 1.0f}), {1.8f, 0.4f, -2.0f},
             {0.8f, 0.8f, 0.8f});

    addDemoButton(world, root);
    engine::Log::info("Demo: scene ready");
}

void registerDemoScene(engine::AppRegistry& registry) {
    registry.addScene(kDemoSceneName, buildDemoScene);
}

}  // namespace demo
