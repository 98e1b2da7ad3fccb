// A stage-sized scene: 1,000 lit meshes of 200 triangles (200,000 in all) at 1280 x 720,
// offscreen. Reports frames per second, draw calls, triangles and heap allocations per
// frame (which should be none once the first frames have filled the caches). A second
// scene of sprites and canvas elements covers the 2D paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/support/allocation_counter.h"
#include "bench/support/headless_renderer.h"
#include "engine/core/world.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// A sphere of 10 x 10 quads: 200 triangles.
std::shared_ptr<engine::MeshData> sphere(float radius, glm::vec4 color) {
    auto m = std::make_shared<engine::MeshData>();
    constexpr int kRings = 10, kSegs = 10;
    // A point on the sphere: ring runs from the top pole (0) to the bottom pole (10), seg once
    // around the y axis. Ring 5, seg 0 gives th = pi/2 and ph = 0, so the point (radius, 0, 0).
    auto p = [&](int ring, int seg) {
        const float th = glm::pi<float>() * ring / kRings, ph = glm::two_pi<float>() * seg / kSegs;
        return radius * glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegs; ++s) {
            // The quad's corners in order around its edge: a and b on the upper ring, c and d on
            // the lower. Both triangles share the diagonal a to c.
            const glm::vec3 a = p(r, s), b = p(r, s + 1), c = p(r + 1, s + 1), d = p(r + 1, s);
            // Poles make degenerate triangles; give them a tiny offset so normals stay defined.
            m->addTriangle(a, d + glm::vec3(1e-4f), c, color);
            // At ring 0, a and b are both the top pole, so this is the triangle that would
            // collapse; at ring 9, c and d meet at the bottom pole and it is the one above. The
            // offset is added in every quad, not only at the poles.
            m->addTriangle(a, c, b + glm::vec3(1e-4f), color);
        }
    return m;
}

// One window and renderer shared by two worlds: the lit pieces in world and the sprites and canvas
// in world2d. Check ok before rendering; while it is false, error holds what the renderer's
// opening reported.
struct Scene {
    engine::Window window;
    engine::Renderer renderer;
    engine::World world;
    bool ok = false;
    std::string error;

    // All members are constructed before this body runs, world2d included although it is declared
    // further down, so build2d() can fill it from here.
    Scene() {
        // Leaves ok false and both worlds without content; renderFrames() then skips the benchmark
        // with the error.
        if (!bench::openHeadlessRenderer(window, renderer, error)) return;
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
        // Only the ten meshes are shared; each piece has a material of its own. Shape and colour
        // repeat together every 20 pieces: pieces 0 and 10 share shape 0 but take colours 0 and 2,
        // and piece 20 matches piece 0 again. That makes 20 different pairs, which matters to any
        // grouping of equal pieces.
        for (int i = 0; i < 1000; ++i) {
            engine::Node* n = root.addChild("Piece");
            // Column is i % 40 and row is i / 40, 2.2 apart. Piece 0 lies at (-43, 0, -27) and
            // piece 999 (column 39, row 24) at (42.8, 0, 25.8). The largest sphere has a radius of
            // 1.05, so neighbours stay just clear of each other.
            n->setPosition({(i % 40) * 2.2f - 43.0f, 0, (i / 40) * 2.2f - 27.0f});
            engine::Material mat;
            mat.color = colours[i % 4];
            n->addComponent<engine::MeshRenderer>(shapes[i % 10], mat);
        }
        build2d();
        ok = true;
    }

    // 300 sprites with the glow pair, and a canvas of 60 images (plain, sliced, filled) and
    // 20 texts under an opacity group: the editor and menus at their busiest.
    engine::World world2d;
    void build2d() {
        auto atlas = std::make_shared<engine::TextureAtlas>();
        for (int i = 0; i < 8; ++i) atlas->add("Car" + std::to_string(i), engine::RgbaImage(96, 48, {200, 80, 60, 255}));
        atlas->add("Frame", engine::RgbaImage(32, 32, {255, 255, 255, 255}), {8, 8, 8, 8});
        // Comes after the last add() and before the atlas is handed out. Sprites get the atlas
        // pointer itself, while the canvas images find it through the renderer by the name "ui",
        // as in "ui/Frame".
        atlas->build();
        renderer.textures().addAtlas("ui", atlas);
        // A font that does not load is no error here: the run goes on without setting one, so the
        // text part of the 2D figures is then not comparable.
        if (auto f = engine::Font::load(engine::Files::assetPath("fonts/kivuto-gothic.ttf").string()))
            renderer.setFont(std::shared_ptr<engine::Font>(std::move(f)));
        engine::Node& root = world2d.sceneRoot();
        engine::Node* cam = root.addChild("Camera");
        auto* c = cam->addComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 10.0f;
        cam->setPosition({0, 0, -10});
        for (int i = 0; i < 300; ++i) {
            engine::Node* n = root.addChild("Car");
            auto* s = n->addComponent<engine::Sprite>(atlas, "Car" + std::to_string(i % 8));
            // Brightness runs from 1 to 5 and every second sprite has an outline, so neighbouring
            // sprites differ in these values as well as in their picture.
            s->brightness = 1.0f + (i % 5);
            s->outlineWidth = static_cast<float>(i % 2);
            // 20 columns by 15 rows: x from -17 to 17.2 and y from -9 to 7.8.
            n->setPosition({(i % 20) * 1.8f - 17.0f, (i / 20) * 1.2f - 9.0f, 0.0f});
        }
        engine::Node* canvas = root.addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        engine::Node* panel = canvas->addChild("Panel");
        engine::RectTransform::of(panel)->stretch();
        panel->addComponent<engine::CanvasGroup>()->alpha = 0.9f;
        for (int i = 0; i < 60; ++i) {
            engine::Node* n = panel->addChild("Image");
            auto* rt = engine::RectTransform::of(n);
            // 10 columns by 6 rows: image 0 sits at (-540, -280) and image 59 at (540, 270). At
            // 100 x 90 each, a gap of 20 is left between neighbours both ways.
            rt->anchoredPosition = {(i % 10) * 120.0f - 540.0f, (i / 10) * 110.0f - 280.0f};
            rt->sizeDelta = {100, 90};
            auto* img = n->addComponent<engine::Image>();
            img->sprite = "ui/Frame";
            // Twenty images of each type: remainder 0 is sliced, 1 filled and 2 simple.
            img->type = i % 3 == 0 ? engine::Image::Type::Sliced : i % 3 == 1 ? engine::Image::Type::Filled : engine::Image::Type::Simple;
            img->setFillAmount(0.6f);
            // Labels go on the sliced images only. Their indices 0, 3, 6 and so on alternate
            // between even and odd, so ten texts are Latin and ten Japanese.
            if (i % 3 == 0) {
                engine::Node* l = n->addChild("Label");
                engine::RectTransform::of(l)->stretch();
                auto* t = l->addComponent<engine::Text>(i % 2 ? "はじめる" : "Start 123");
                t->fontSize = 28;
                t->alignment = engine::TextAnchor::MiddleCenter;
            }
        }
    }
};

// Built on the first call, which falls before the timed loop of whichever benchmark runs first;
// the later ones reuse the same worlds and renderer.
Scene& scene() {
    static Scene* s = new Scene();  // kept for the whole run: closing unloads the driver
    return *s;
}

// Measures one of the two worlds, world2d when flat is set, under the given settings. The settings
// go in before the warm-up frames, so the caches are filled for the same kind of frame that is
// then timed.
void renderFrames(benchmark::State& state, engine::RenderSettings settings, bool flat = false) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    engine::World& world = flat ? s.world2d : s.world;
    // Replaces the settings as a whole, since the renderer is shared and would otherwise keep
    // those of the benchmark before.
    s.renderer.settings() = settings;
    for (int i = 0; i < 3; ++i) s.renderer.render(world);  // fill the caches
    // Ends the warm-up's drawing here, so that none of it is charged to the first timed frame.
    s.renderer.finish();
    {
        // The block ends the allocation counter's life before the counters below are added, as
        // those insertions can allocate too.
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            s.renderer.render(world);
            // Inside the loop so that each iteration pays for its frame as drawn, not only for
            // handing it over.
            s.renderer.finish();
        }
    }
    // A rate is divided by the measured time: 120 iterations in 3 seconds show as 40.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Read once after the loop and not divided by the iterations: these are the renderer's figures
    // as the last frame left them.
    state.counters["draw_calls"] = s.renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(s.renderer.stats().triangles);
    state.counters["meshes"] = s.renderer.stats().meshes;
}

void BM_Stage200kLow(benchmark::State& state) { renderFrames(state, engine::RenderSettings::low()); }
void BM_Stage200kHigh(benchmark::State& state) { renderFrames(state, engine::RenderSettings::high()); }

// The two parts of the high setting on their own, to see what each costs.
void BM_Stage200kShadowsOnly(benchmark::State& state) {
    // Starts from the default settings, not from low(), so a comparison with the low run also
    // holds whatever differs between those two.
    engine::RenderSettings s;
    s.shadows = true;
    renderFrames(state, s);
}
void BM_Stage200kFxaaOnly(benchmark::State& state) {
    engine::RenderSettings s;
    s.antialiasing = true;
    renderFrames(state, s);
}
void BM_SpritesAndCanvas(benchmark::State& state) { renderFrames(state, engine::RenderSettings::low(), true); }

// Wall time is used because the library's CPU time covers the main thread only by default and
// would miss drawing done on other threads.
BENCHMARK(BM_Stage200kLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Stage200kHigh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Stage200kShadowsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Stage200kFxaaOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SpritesAndCanvas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set by the caller. It must precede the benchmarks, since
    // the first of them opens the window through scene().
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
