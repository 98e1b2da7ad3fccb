// The way back from a play: stage8 running, the return dialog answered, the cover lowered,
// the loading scene's 1.5 s, then the creation scene for two seconds (the pictures of its
// first visit are drawn a slice a frame behind the loading cover). Every frame is
// timed, updates and drawing together. Per scene the counters give the usual frame (median)
// and the longest; the difference is what the change itself costs on top of drawing the scene.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench/creation/bench_scene_change
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "composition/user_train.h"
#include "content/models/stage_environment.h"
#include "creation/creation_scene.h"
#include "creation/loading_scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/world_picker.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "bench/support/headless_renderer.h"
#include "play/game_controller.h"
#include "play/game_scene.h"
#include "play/play_model_hooks.h"
#include "play/ui_controller.h"
#include "shell/define.h"
#include "shell/scene_names.h"

using namespace Velorin::Kivuto;

namespace {

UserTrain tenCars() {
    UserTrain t = Define::defaultTrain1();
    while (t.userWagons.size() < 10) t.userWagons.insert(t.userWagons.begin() + 1, t.userWagons[1]);
    return t;
}

void SceneChangeGameLoadingCreation(benchmark::State& state) {
    static engine::Window* window = new engine::Window();  // kept: closing unloads the driver
    static engine::Renderer* renderer = new engine::Renderer();
    std::string error;
    static bool open = bench::openHeadlessRenderer(*window, *renderer, error);
    if (!open) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    engine::Files::setAssetsDir(std::filesystem::path(src ? src : KIVUTO_SOURCE_DIR_DEFAULT) / "assets");
    const auto data = std::filesystem::temp_directory_path() / ("kivuto-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Define::useDataFolder(data);
    Define::prefs().setInt(Define::prefKeySetFirstPerformanceTest, 1);

    for (auto _ : state) {
        engine::Input input;
        input.setScreenSize(glm::vec2(window->drawableSize()));
        engine::EventSystem events{input};
        engine::World world;
        engine::TweenManager tweens{world};
        engine::WorldPicker picker{world};
        world.install(&events);
        world.provide(&input);
        world.provide(&picker);
        world.provide(renderer);
        world.addSystem(renderer);
        registerGameTemplates(world.templates());
        registerPlayModelTemplates(world.templates());
        world.registerScene(SceneName::Game, [](engine::World& w, engine::Node& root) {
            buildGameScene(w, root, {.report = false});
        });
        world.registerScene(SceneName::Loading, [](engine::World& w, engine::Node& root) { buildLoadingScene(w, root); });
        world.registerScene(SceneName::Creation, [](engine::World& w, engine::Node& root) { buildCreationScene(w, root); });
        provideCreationPictures(world);
        Define::world_id = "stage8";
        Define::userTrain = tenCars();
        world.loadScene(SceneName::Game);
        for (int i = 0; i < 600 && !(GameController::Instance() && GameController::Instance()->altTrain2); ++i)
            world.frame(1.0f / 60.0f);
        for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f);  // warm: every pool at its size
        renderer->finish();

        if (auto* ui = world.findFirst<UIController>()) ui->actionBackToCreationYES();
        double longest = 0.0;
        std::string longestIn;
        std::map<std::string, std::vector<double>> times;
        int frames = 0;
        int inCreation = 0;
        for (; frames < 900 && inCreation < 120; ++frames) {
            const std::string before = world.sceneName();
            const auto t0 = std::chrono::steady_clock::now();
            world.frame(1.0f / 60.0f);
            renderer->finish();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // A frame belongs to the scene it ran; its end may load the next one.
            times[before].push_back(ms);
            if (ms > longest) {
                longest = ms;
                longestIn = before + (world.sceneName() != before ? " (loads " + world.sceneName() + ")" : "");
            }
            if (before == SceneName::Creation) ++inCreation;
        }
        const bool reached = inCreation > 0;
        state.counters["longest_ms"] = longest;
        for (auto& [scene, ms] : times) {
            std::sort(ms.begin(), ms.end());
            state.counters[scene + "_median_ms"] = ms[ms.size() / 2];
            state.counters[scene + "_max_ms"] = ms.back();
        }
        state.counters["frames"] = frames;
        state.SetLabel("longest in " + longestIn + (reached ? "" : "; creation not reached"));
        world.removeSystem(renderer);
        world.withdraw(renderer);
        events.removeWorldRaycaster(&picker);
        Define::resetTransientValues();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(SceneChangeGameLoadingCreation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
