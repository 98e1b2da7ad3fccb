// The play scene as a child sees it: stage8 with its three trains (the player's of ten cars,
// 21 bodies), the scenery and the whole interface, rendered at 1280 x 720 offscreen in the
// low and the high quality setting. Reports frames per second, draw calls, triangles, the
// interface's share of the draw calls, heap allocations per frame and peak memory. Run with
// LP_NUM_THREADS=2 for the two-core figure.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/headless_renderer.h"
#include "composition/user_train.h"
#include "play/play_model_hooks.h"
#include "content/models/stage_environment.h"
#include "content/ui/play_interface_art.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "play/game_controller.h"
#include "play/game_scene.h"
#include "shell/define.h"
#include "track/placeholder_templates.h"

namespace {

using namespace Velorin::Kivuto;

// Ten cars of one catalogue row, spaced as the editor spaces them: 21 bodies.
UserTrain tenCars() {
    UserTrain t;
    constexpr float pitch = 3.14f;
    for (int i = 0; i <= 10; ++i) {
        UserConnecter c;
        c.connecterType = (i == 0 || i == 10) ? 0 : 1;
        c.localPosX = -pitch * static_cast<float>(i);
        t.userConnecters.push_back(c);
    }
    for (int i = 0; i < 10; ++i) {
        UserWagon w;
        w.trainId = "Type12";
        w.wagonType = i == 0 ? 0 : (i == 9 ? 2 : 1);
        w.localPosX = -pitch * (static_cast<float>(i) + 0.5f);
        t.userWagons.push_back(w);
    }
    return t;
}

struct PlayBench {
    engine::Window window;
    engine::Renderer renderer;
    engine::World world;
    engine::TweenManager tweens{world};
    engine::Input input;
    engine::EventSystem events{input};
    std::filesystem::path data;
    bool ok = false;
    std::string error;

    PlayBench() {
        if (!bench::openHeadlessRenderer(window, renderer, error)) return;
        input.setScreenSize(glm::vec2(window.drawableSize()));
        world.install(&events);
        world.provide(&input);
        registerPlayInterfaceArt(renderer.textures());

        const char* src = std::getenv("KIVUTO_SOURCE_DIR");
        engine::Files::setAssetsDir(std::filesystem::path(src ? src : KIVUTO_SOURCE_DIR_DEFAULT) / "assets");
        data = std::filesystem::temp_directory_path() / ("kivuto-play-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        Define::useDataFolder(data);
        // The first-run frame-rate test would change the quality under the benchmark.
        Define::prefs().setInt(Define::prefKeySetFirstPerformanceTest, 1);

        registerGameTemplates(world.templates());
        registerPlayModelTemplates(world.templates());
        world.registerScene("Game", [](engine::World& w, engine::Node& root) { buildGameScene(w, root, {.report = false}); });
        Define::world_id = "stage8";
        Define::userTrain = tenCars();
        world.loadScene("Game");
        GameController* gc = nullptr;
        for (int i = 0; i < 600; ++i) {
            world.frame(1.0f / 60.0f);
            gc = GameController::Instance();
            if (gc && gc->state == GameController::STATE::TRAIN_PLAY && gc->altTrain2) break;
        }
        if (!gc || !gc->train || !gc->altTrain1 || !gc->altTrain2) {
            error = "stage8 did not start its three trains";
            return;
        }
        if (auto* rig = gc->currentCamera.get())
            if (auto* cam = rig->findDeep("Camera"))
                if (auto* c = cam->getComponent<engine::Camera>()) applyStageSky(*c);
        // Let the trains run a few seconds so the view is a playing one.
        for (int i = 0; i < 180; ++i) world.frame(1.0f / 60.0f);
        ok = true;
    }
    ~PlayBench() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

PlayBench& bench() {
    static PlayBench* b = new PlayBench();  // kept for the whole run: closing unloads the driver
    return *b;
}

long peakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One frame of the whole game (trains, tweens, interface) and its rendering.
void playFrames(benchmark::State& state, bool high, bool withInterface = true) {
    PlayBench& b = bench();
    if (!b.ok) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    engine::Node* canvas = b.world.sceneRoot().find("Canvas");
    if (canvas) canvas->setActive(withInterface);
    b.renderer.settings() = stageRenderSettings(high);
    // Long enough for every pool and cache to reach its size.
    for (int i = 0; i < 120; ++i) {
        b.input.beginFrame();
        b.world.frame(1.0f / 60.0f);
        b.renderer.render(b.world);
    }
    b.renderer.finish();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            b.input.beginFrame();
            b.world.frame(1.0f / 60.0f);
            b.renderer.render(b.world);
            b.renderer.finish();
        }
    }
    const auto& st = b.renderer.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["meshes"] = st.meshes;
    state.counters["culled"] = st.culled;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB()) / 1024.0;
    if (canvas) canvas->setActive(true);
}

void BM_Stage8PlayLow(benchmark::State& state) { playFrames(state, false); }
void BM_Stage8PlayHigh(benchmark::State& state) { playFrames(state, true); }
// The same frame without the interface: what the interface itself costs.
void BM_Stage8NoInterfaceLow(benchmark::State& state) { playFrames(state, false, false); }

BENCHMARK(BM_Stage8PlayLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Stage8PlayHigh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Stage8NoInterfaceLow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
