// A stage-sized scene: 1,000 lit meshes of 200 triangles (200,000 in all) at 1280 x 720,
// offscreen. Reports frames per second, draw calls and triangles per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace {

// A sphere of 10 x 10 quads: 200 triangles.
std::shared_ptr<engine::MeshData> sphere(float radius, glm::vec4 color) {
    auto m = std::make_shared<engine::MeshData>();
    constexpr int kRings = 10, kSegs = 10;
    auto p = [&](int ring, int seg) {
        const float th = glm::pi<float>() * ring / kRings, ph = glm::two_pi<float>() * seg / kSegs;
        return radius * glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegs; ++s) {
            const glm::vec3 a = p(r, s), b = p(r, s + 1), c = p(r + 1, s + 1), d = p(r + 1, s);
            // Poles make degenerate triangles; give them a tiny offset so normals stay defined.
            m->addTriangle(a, d + glm::vec3(1e-4f), c, color);
            m->addTriangle(a, c, b + glm::vec3(1e-4f), color);
        }
    return m;
}

struct Scene {
    engine::Window window;
    engine::Renderer renderer;
    engine::World world;
    bool ok = false;
    std::string error;

    Scene() {
        if (!window.create("bench", 1280, 720, {.headless = true, .resizable = false, .vsync = false})) {
            error = window.error();
            return;
        }
        if (!renderer.init()) {
            error = renderer.error();
            return;
        }
        renderer.setScreenSize(window.drawableSize());
        engine::Node& root = world.sceneRoot();
        engine::Node* cam = root.addChild("Camera");
        cam->addComponent<engine::Camera>()->fieldOfView = 50.0f;
        cam->setPosition({0, 45, -70});
        cam->lookAt({0, 0, 0});
        engine::Node* sun = root.addChild("Sun");
        sun->addComponent<engine::Light>();
        sun->setEulerAngles({50, -30, 0});
        // Ten shapes in four colours, as a stage's pieces repeat; laid out on a 40 x 25 grid.
        std::shared_ptr<engine::MeshData> shapes[10];
        const glm::vec4 colours[4] = {{0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.7f, 0.3f, 1}, {0.3f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.3f, 1}};
        for (int i = 0; i < 10; ++i) shapes[i] = sphere(0.6f + 0.05f * i, glm::vec4(1.0f));
        for (int i = 0; i < 1000; ++i) {
            engine::Node* n = root.addChild("Piece");
            n->setPosition({(i % 40) * 2.2f - 43.0f, 0, (i / 40) * 2.2f - 27.0f});
            engine::Material mat;
            mat.color = colours[i % 4];
            n->addComponent<engine::MeshRenderer>(shapes[i % 10], mat);
        }
        ok = true;
    }
};

Scene& scene() {
    static Scene* s = new Scene();  // kept for the whole run: closing unloads the driver
    return *s;
}

void renderFrames(benchmark::State& state, engine::RenderSettings settings) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.renderer.settings() = settings;
    s.renderer.render(s.world);  // warm caches
    s.renderer.finish();
    for (auto _ : state) {
        s.renderer.render(s.world);
        s.renderer.finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(s.renderer.stats().triangles);
    state.counters["meshes"] = s.renderer.stats().meshes;
}

void BM_Stage200kLow(benchmark::State& state) { renderFrames(state, engine::RenderSettings::low()); }
void BM_Stage200kHigh(benchmark::State& state) { renderFrames(state, engine::RenderSettings::high()); }

BENCHMARK(BM_Stage200kLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Stage200kHigh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
