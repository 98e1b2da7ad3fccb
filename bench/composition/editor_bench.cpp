// The train editor's costs: building the whole train atlas (the models' meshes and the
// pictures, or the pictures alone from models already registered), and the frames of an
// addition: a car coupled behind an eight-car train, its slide, flash and bounce, then
// taken out again, with and without drawing each frame. Reports heap allocations per frame,
// counting only the frames (the coupling and removal calls make their pieces and may
// allocate); what remains is the World's own list of the objects a removal destroys, made
// in the one frame that applies it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/headless_renderer.h"
#include "composition/connecter_plus_button.h"
#include "composition/editor_preview.h"
#include "composition/train_2d.h"
#include "composition/train_atlas.h"
#include "content/models/train_models.h"
#include "content/ui/editor_art.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "play/play_model_hooks.h"
#include "play/shinkansen.h"
#include "shell/define.h"

namespace {
using namespace Velorin::Kivuto;

constexpr float kFrame = 1.0f / 60.0f;

struct Gl {
    engine::Window window;
    engine::Renderer renderer;
    std::string error;
    bool ok = false;
    Gl() { ok = bench::openHeadlessRenderer(window, renderer, error, {1334, 750}); }
};

// Kept for the whole run: closing the window unloads the GL driver.
Gl& gl() {
    static Gl* const g = new Gl();
    return *g;
}

void BM_BuildTrainAtlas(benchmark::State& state) {
    Gl& g = gl();
    if (!g.ok) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    const bool withMeshes = state.range(0) != 0;
    engine::TemplateRegistry models;
    registerTrainTemplates(models, std::make_shared<ModelLibrary>(), playModelHooks());
    TrainAtlasStats stats;
    for (auto _ : state) {
        // With the meshes: the trains' models made anew, as a first build in a run does.
        engine::TemplateRegistry fresh;
        if (withMeshes) registerTrainTemplates(fresh, std::make_shared<ModelLibrary>(), playModelHooks());
        auto atlas = buildTrainAtlas(g.renderer, {withMeshes ? fresh : models, &Shinkansen::setUpOnTrack}, &stats);
        if (!atlas) state.SkipWithError("atlas failed");
        benchmark::DoNotOptimize(atlas);
    }
    state.counters["pictures"] = stats.pictures;
    state.counters["passes"] = stats.renders;
    state.counters["page_MB"] = stats.pageBytes / 1048576.0;
}
BENCHMARK(BM_BuildTrainAtlas)->ArgName("with_meshes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Editor {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("kivuto-editor-bench-" + std::to_string(::getpid()));
    engine::World world;
    engine::TweenManager tweens{world};
    engine::TemplateRegistry models;
    std::unique_ptr<EditorPreview> preview;
    Train2D* train = nullptr;

    explicit Editor(engine::Renderer& r) {
        engine::Log::setEnabled(false);
        std::filesystem::create_directories(data);
        Define::useDataFolder(data);
        registerTrainTemplates(models, std::make_shared<ModelLibrary>(), playModelHooks());
        preview = std::make_unique<EditorPreview>(world, trainAtlas(r, {models, &Shinkansen::setUpOnTrack}), kTrainAtlasName,
                                                  glm::ivec2(1334, 750), 6.0f);
        r.textures().addAtlas(kEditorAtlas, preview->editorArt());
        train = preview->start("Type201", WagonType::LEAD);
        preview->nextCar("Type12", WagonType::MIDDLE);
        for (int i = 0; i < 7; ++i) {
            rear()->connecterPlusButton->Select();
            run(1.0f);
        }
    }
    ~Editor() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    Connecter2D* rear() const {
        Wagon2D* w = train->firstWagon.get();
        while (w->leftWagon()) w = w->leftWagon();
        return w->leftConnecter.get();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world.frame(kFrame);
    }
};

void BM_AdditionFrames(benchmark::State& state) {
    Gl& g = gl();
    if (!g.ok) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    Editor e(g.renderer);
    const bool draw = state.range(0) != 0;
    // A cycle: couple a car behind (its slide, flash and bounce), then take it out again.
    constexpr int kCycle = 120;
    auto step = [&](int frame, bool timed) {
        const bool add = frame % kCycle == 0, remove = frame % kCycle == kCycle / 2;
        if (!add && !remove) return;
        if (timed) state.PauseTiming();
        if (add)
            e.rear()->connecterPlusButton->Select();
        else
            e.train->RemoveWagon(e.rear()->rightWagon.get());
        if (timed) state.ResumeTiming();
    };
    // Warm up: the tween pool and the renderer's caches grow to what a cycle needs.
    for (int f = 0; f < 2 * kCycle; ++f) {
        step(f, false);
        e.world.frame(kFrame);
        if (draw) g.renderer.render(e.world);
    }
    long long frameAllocs = 0;
    int frame = 0;
    for (auto _ : state) {
        step(frame, true);
        const long long before = bench::allocationsSoFar();
        e.world.frame(kFrame);
        if (draw) {
            g.renderer.render(e.world);
            g.renderer.finish();
        }
        frameAllocs += bench::allocationsSoFar() - before;
        ++frame;
    }
    state.counters["allocs_per_frame"] = frame > 0 ? static_cast<double>(frameAllocs) / frame : 0.0;
    state.counters["cars"] = static_cast<double>(e.train->GetWagon2Ds().size());
}
BENCHMARK(BM_AdditionFrames)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
