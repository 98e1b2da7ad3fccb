// What the miles screen costs: drawing its atlas (once a run, on the first visit of the
// creation scene), and a frame of the roulette spinning and of the result page with its
// flares, letters and the won train on its stage, simulated and drawn (to the end of the
// GPU's work: on the software renderer the big see-through layers cost the most), with
// what such a frame allocates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/headless_renderer.h"
#include "content/models/model_library.h"
#include "content/models/train_models.h"
#include "content/ui/miles_art.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"
#include "miles/mile_controller.h"
#include "miles/miles_preview.h"
#include "play/play_model_hooks.h"
#include "shell/define.h"

namespace {

using namespace Velorin::Kivuto;
constexpr float kFrame = 1.0f / 60.0f;

void BM_MilesAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(buildMilesAtlas());
}
BENCHMARK(BM_MilesAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

// A visit after a play that fills the gauge: the roulette spins, and once stopped the won
// train stands on its stage.
struct Visit {
    engine::Window window;
    engine::Renderer renderer;
    std::string error;
    bool ok = false;
    engine::World world;
    engine::TweenManager tweens{world, 512};
    engine::Random seeded{3};
    std::unique_ptr<MilesPreview> preview;

    Visit() {
        engine::Log::setEnabled(false);
        const auto data = std::filesystem::temp_directory_path() / "kivuto-bench-miles";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Define::useDataFolder(data);
        Define::setCurrentMile(90);
        Define::playTime = 600.0f;
        ok = bench::openHeadlessRenderer(window, renderer, error);
        if (ok) world.provide(&renderer);
        registerTrainTemplates(world.templates(), std::make_shared<ModelLibrary>(), playModelHooks());
        preview = std::make_unique<MilesPreview>(world, nullptr, "TrainAtlas", glm::ivec2(1280, 720));
        preview->miles().random = &seeded;
    }
    MileController& mile() { return preview->miles(); }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.frame(kFrame);
    }
    void frame(bool draw) {
        world.frame(kFrame);
        if (!draw || !ok) return;
        renderer.render(world);
        renderer.finish();  // the frame as drawn, not only as handed to the GPU
    }
};

void spinning(benchmark::State& state, bool draw) {
    Visit v;
    v.run(7.0f);  // the roulette has spun up
    if (v.mile().phase() != MileController::Phase::Spinning) {
        state.SkipWithError("the roulette is not spinning");
        return;
    }
    for (int i = 0; i < 30; ++i) v.frame(draw);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) v.frame(draw);
}
void BM_RouletteSpinning(benchmark::State& state) { spinning(state, false); }
void BM_RouletteSpinningDrawn(benchmark::State& state) { spinning(state, true); }
BENCHMARK(BM_RouletteSpinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouletteSpinningDrawn)->Unit(benchmark::kMillisecond);

void result(benchmark::State& state, bool draw) {
    Visit v;
    v.run(7.0f);
    v.mile().actionStopRoulette();
    v.run(6.5f);  // stopped, shown, the train presented and its loops running
    if (!v.mile().resultOpen()) {
        state.SkipWithError("no result page");
        return;
    }
    for (int i = 0; i < 30; ++i) v.frame(draw);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) v.frame(draw);
    state.counters["draw_calls"] = v.renderer.stats().drawCalls;
    state.counters["cameras"] = v.renderer.stats().cameras;
}
void BM_ResultPage(benchmark::State& state) { result(state, false); }
void BM_ResultPageDrawn(benchmark::State& state) { result(state, true); }
// Ten seconds of frames: within the flares' and letters' loops, which end after minutes.
BENCHMARK(BM_ResultPage)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ResultPageDrawn)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
BENCHMARK_MAIN();
