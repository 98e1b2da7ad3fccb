// The play scene as a child sees it: stage8 with its three trains (the player's of ten cars,
// 21 bodies), the scenery and the whole interface, rendered at 1280 x 720 offscreen in the
// low and the high quality setting the game uses. Each benchmark also draws the same frames
// bare (every triangle once in a flat colour: the floor of what its geometry costs) and
// reports bare_ms and x_bare, the real frame's multiple of it; cpu_ms is the main thread's
// share of a real frame and cpu_all_ms every thread's (what a busy machine does not skew). Also frames per second, draw calls, triangles, heap allocations
// per frame and peak memory. The two-core figure:
//   LP_NUM_THREADS=2 taskset -c 0,1 bench_play_render
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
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
        ok = reset();
    }
    ~PlayBench() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    // Loads stage8 afresh and plays it to the same moment every time (the clock is simulated
    // and the game seeded), so every benchmark, and the bare draw after it, sees the same
    // sequence of frames whatever ran before.
    bool reset() {
        Define::world_id = "stage8";
        Define::userTrain = tenCars();
        world.loadScene("Game");
        for (int i = 0; i < kLoadFrames; ++i) world.frame(1.0f / 60.0f);
        GameController* gc = GameController::Instance();
        if (!gc || !gc->train || !gc->altTrain1 || !gc->altTrain2) {
            error = "stage8 did not start its three trains";
            return false;
        }
        if (auto* rig = gc->currentCamera.get())
            if (auto* cam = rig->findDeep("Camera"))
                if (auto* c = cam->getComponent<engine::Camera>()) applyStageSky(*c);
        return true;
    }

    // The three trains start within a second; then they run a few seconds so the view is a
    // playing one.
    static constexpr int kLoadFrames = 60 + 180;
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

// Frames each benchmark measures: four seconds of play.
constexpr int kFrames = 240;
// Frames drawn, and not measured, before them: every pool and cache reaches its size.
constexpr int kWarmFrames = 120;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
double cpuMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Each iteration is one frame of the whole game (trains, tweens, interface) drawn for real
// and waited for: the benchmark's time. The same picture is then drawn bare, so the floor
// is measured on exactly the same triangles, interleaved with the real frames so that
// anything else running on the machine weighs on both alike.
enum class Part { All, NoInterface, ShadowsOnly, AntialiasingOnly };

void playFrames(benchmark::State& state, bool high, Part part = Part::All) {
    const bool withInterface = part != Part::NoInterface;
    PlayBench& b = bench();
    if (!b.ok || !b.reset()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    if (engine::Node* canvas = b.world.sceneRoot().find("Canvas")) canvas->setActive(withInterface);
    engine::RenderSettings& settings = b.renderer.settings();
    settings = stageRenderSettings(high);
    if (part == Part::ShadowsOnly) settings.antialiasing = false;
    if (part == Part::AntialiasingOnly) settings.shadows = false;
    auto draw = [&](bool bare) {
        settings.bare = bare;
        b.renderer.render(b.world);
        b.renderer.finish();
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        b.input.beginFrame();
        b.world.frame(1.0f / 60.0f);
        draw(false);
        draw(true);
    }
    double realMs = 0.0, bareMs = 0.0, mainCpu = 0.0, allCpu = 0.0;
    engine::RenderStats st;
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            const auto t0 = Clock::now();
            const double main0 = cpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
            b.input.beginFrame();
            b.world.frame(1.0f / 60.0f);
            const double update = msSince(t0);
            draw(false);
            const double real = msSince(t0);
            mainCpu += cpuMs(CLOCK_THREAD_CPUTIME_ID) - main0;
            allCpu += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0;
            st = b.renderer.stats();
            const auto t1 = Clock::now();
            draw(true);
            const double bare = update + msSince(t1);
            state.SetIterationTime(real / 1e3);
            realMs += real;
            bareMs += bare;
        }
    }
    const double n = static_cast<double>(std::max<long long>(1, state.iterations()));
    state.counters["cpu_ms"] = mainCpu / n;     // the main thread's share of a real frame
    state.counters["cpu_all_ms"] = allCpu / n;  // every thread's, the renderer's workers too
    state.counters["bare_ms"] = bareMs / n;
    state.counters["x_bare"] = bareMs > 0.0 ? realMs / bareMs : 0.0;
    state.counters["fps"] = 1e3 * n / realMs;
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["meshes"] = st.meshes;
    state.counters["culled"] = st.culled;
    // How much of the screen the last frame smoothed and looked shadows up on.
    state.counters["aa_share"] = st.antialiasedShare;
    state.counters["shadow_share"] = st.shadowedShare;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB()) / 1024.0;
    settings.bare = false;
}

void BM_Stage8PlayLow(benchmark::State& state) { playFrames(state, false); }
void BM_Stage8PlayHigh(benchmark::State& state) { playFrames(state, true); }
// The same frames without the interface: what the interface itself costs.
void BM_Stage8NoInterfaceLow(benchmark::State& state) { playFrames(state, false, Part::NoInterface); }
// The high setting's two additions one at a time.
void BM_Stage8HighShadowsOnly(benchmark::State& state) { playFrames(state, true, Part::ShadowsOnly); }
void BM_Stage8HighAntialiasingOnly(benchmark::State& state) { playFrames(state, true, Part::AntialiasingOnly); }

BENCHMARK(BM_Stage8PlayLow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_Stage8PlayHigh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_Stage8NoInterfaceLow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_Stage8HighShadowsOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);
BENCHMARK(BM_Stage8HighAntialiasingOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
