// Model costs: the time to build every model template at start-up, and a wide view of
// stage8 at 1280 x 720 on two rendering threads (LP_NUM_THREADS=2, set here unless given)
// with the triangles and draw calls per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/headless_renderer.h"
#include "content/models/model_templates.h"
#include "content/models/stage_environment.h"
#include "content/models/stage_preview.h"
#include "engine/core/world.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "play/catalogue/train_define.h"
#include "track/placeholder_templates.h"

using namespace Velorin::Kivuto;

namespace {

std::filesystem::path stageDir() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return std::filesystem::path(src ? src : KIVUTO_SOURCE_DIR_DEFAULT) / "assets" / "WorldTemplate";
}

// Registering builds the shared meshes of the track and scenery (what start-up pays); the
// trains' cars are built when a train first needs them.
void BM_BuildAllModels(benchmark::State& state) {
    std::size_t meshes = 0, triangles = 0;
    for (auto _ : state) {
        engine::TemplateRegistry reg;
        registerTrackPlaceholderTemplates(reg);
        ModelStats s = registerModelTemplates(reg);
        meshes = s.library->meshCount();
        triangles = s.library->triangleCount();
        benchmark::DoNotOptimize(s.library.get());
    }
    state.counters["meshes"] = static_cast<double>(meshes);
    state.counters["mesh_triangles"] = static_cast<double>(triangles);
}
// Every car of the catalogue built once, as if every train came out.
void BM_BuildEveryCar(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::TemplateRegistry reg;
        registerTrackPlaceholderTemplates(reg);
        ModelStats s = registerModelTemplates(reg);
        engine::Node root("Root");
        state.ResumeTiming();
        for (const TrainParam& p : TrainDefine::Instance().trainParams)
            for (const char* suffix : {"_01", "_02", "_03"}) reg.instantiate(p.id + suffix, &root);
        benchmark::DoNotOptimize(s.library.get());
    }
}
BENCHMARK(BM_BuildEveryCar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAllModels)->Unit(benchmark::kMillisecond);

struct StageScene {
    engine::Window window;
    engine::Renderer renderer;
    engine::World world;
    StagePreview* preview = nullptr;
    std::string error;

    StageScene() {
        if (!bench::openHeadlessRenderer(window, renderer, error)) return;
        preview = new StagePreview(world);
        if (!preview->load(stageDir(), "stage8")) {
            error = preview->error();
            return;
        }
        preview->placeTrain("Type201", 5);
        preview->wideView();
    }
};

StageScene& stage() {
    static StageScene* s = new StageScene();  // kept for the run: closing unloads the driver
    return *s;
}

void renderStage(benchmark::State& state, bool high, bool modelsShown = true) {
    StageScene& s = stage();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.preview->track().setActive(modelsShown);
    s.preview->sights().setActive(modelsShown);
    s.renderer.settings() = stageRenderSettings(high);
    for (auto _ : state) {
        s.renderer.render(s.world);
        s.renderer.finish();
        s.window.swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(s.renderer.stats().triangles);
    state.counters["draw_calls"] = s.renderer.stats().drawCalls;
    state.counters["meshes"] = s.renderer.stats().meshes;
}
void BM_Stage8WideLow(benchmark::State& state) { renderStage(state, false); }
// The same view with only the ground and sky: what the screen costs without the models.
void BM_Stage8WideGroundOnly(benchmark::State& state) { renderStage(state, false, false); }
void BM_Stage8WideHigh(benchmark::State& state) { renderStage(state, true); }
BENCHMARK(BM_Stage8WideLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Stage8WideHigh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Stage8WideGroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer reads this when the context is made.
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
