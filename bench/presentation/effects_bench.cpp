// What the running effects cost a frame, and what a frame allocates once they run: the
// looping ones (GET!, new badge, shooting star) with a looping particle spray, simulated
// alone and simulated and drawn; and the LOADING mark, whose table tweens are made anew
// every 5 s round, so its allocations come in one burst a round.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/headless_renderer.h"
#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/do_animation_get.h"
#include "presentation/loading_obj.h"

namespace {

using namespace Velorin::Kivuto;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    engine::Window window;
    engine::Renderer renderer;
    std::string error;
    bool ok = false;
    engine::World world;
    engine::TweenManager tweens{world, 512};
    engine::ParticleEmitter* spray = nullptr;
    engine::World loadingWorld;
    engine::TweenManager loadingTweens{loadingWorld, 64};

    Scene() {
        ok = bench::openHeadlessRenderer(window, renderer, error);
        const auto atlas = ok ? registerEffectArt(renderer.textures()) : buildEffectAtlas();
        engine::Node& root = world.sceneRoot();
        engine::Node* cam = root.addChild("Camera");
        auto* c = cam->addComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 6.0f;
        cam->setPosition({0, 4, -20});
        cam->lookAt({0, 1, 0});
        buildLoadingMark(loadingWorld.sceneRoot(), atlas)->getComponent<LoadingObj>()->ObjAnimationPlay(true);
        for (int i = 0; i < 600; ++i) loadingWorld.frame(kFrame);  // two rounds
        engine::Node* fx = root.addChild("Spray");
        spray = fx->addComponent<engine::ParticleEmitter>();
        spray->atlas = atlas;
        spray->spriteName = effectSpriteName(EffectSprite::Glitter);
        spray->settings.loop = true;
        spray->settings.maxParticles = 400;
        spray->settings.rate = 300.0f;
        spray->settings.burst = 40;
        spray->settings.gravity = {0, -3, 0};
        spray->play();
        engine::Node* canvas = root.addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        for (int i = 0; i < 4; ++i) {
            engine::Node* get = buildGetLetters(*canvas);
            engine::RectTransform::of(get)->anchoredPosition = {-450.0f + 300.0f * i, 250.0f};
            get->getComponent<DoAnimationGet>()->Animate();
            engine::Node* badge = buildIconNew(*canvas);
            engine::RectTransform::of(badge)->anchoredPosition = {-450.0f + 300.0f * i, -250.0f};
            badge->setActive(true);
            buildShootingStar(*canvas, 0.2f * i, 15.0f)->setActive(true);
        }
        // Past the first loops, so every pool and list has its size.
        for (int i = 0; i < 180; ++i) frame();
    }
    void frame() {
        world.frame(kFrame);
        if (ok) renderer.render(world);
    }
};

Scene& scene() {
    static Scene* s = new Scene();  // kept for the whole run: closing unloads the driver
    return *s;
}

void BM_EffectsUpdate(benchmark::State& state) {
    Scene& s = scene();
    bench::AllocationCounter allocs(state);
    for (auto _ : state) s.world.frame(kFrame);
    state.counters["particles"] = s.spray->aliveCount();
}
BENCHMARK(BM_EffectsUpdate)->Unit(benchmark::kMicrosecond);

void BM_EffectsUpdateAndDraw(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        s.frame();
        s.renderer.finish();
    }
    state.counters["particles"] = s.spray->aliveCount();
}
BENCHMARK(BM_EffectsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_LoadingMarkUpdate(benchmark::State& state) {
    Scene& s = scene();
    bench::AllocationCounter allocs(state);
    for (auto _ : state) s.loadingWorld.frame(kFrame);
}
BENCHMARK(BM_LoadingMarkUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
