// Per-frame cost of running tweens, and what a frame allocates once they run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Reports the allocations made inside the timed loop, per frame.
// Endless back-and-forth tweens of plain floats and of node positions, half of each.
void BM_TweenUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenManager tweens(world, static_cast<std::size_t>(n));
    std::vector<float> values(static_cast<std::size_t>(n / 2), 0.0f);
    for (float& v : values)
        tweens.to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.5f).setLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < n - n / 2; ++i) {
        Node* node = world.sceneRoot().addChild("N");
        tweenLocalMove(tweens, node, {1, 2, 3}, 0.5f + 0.001f * i).setLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 3; ++i) world.frame(kFrame);  // past the first frame's start-up
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        world.time().advance(kFrame);
        tweens.postUpdate(world);
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Looping sequences of four tweens each (an interval and a callback too): n tweens in all.
void BM_SequenceUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    TweenManager tweens(world, static_cast<std::size_t>(n + n / 4));
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    int calls = 0;
    for (int s = 0; s < n / 4; ++s) {
        Sequence seq = tweens.sequence();
        for (int k = 0; k < 4; ++k) {
            float& v = values[static_cast<std::size_t>(s * 4 + k)];
            Tween t = tweens.to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f);
            if (k % 2 == 0) seq.append(t); else seq.join(t);
        }
        seq.appendInterval(0.1f).appendCallback([&calls] { ++calls; }).setLoops(-1, LoopType::Yoyo).play();
    }
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        world.time().advance(kFrame);
        tweens.postUpdate(world);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequenceUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole world frame with 2,000 running tweens and 2,000 pending delayed calls.
void BM_FrameWithTweensAndDelayedCalls(benchmark::State& state) {
    World world;
    TweenManager tweens(world, 2000);
    std::vector<float> values(2000, 0.0f);
    for (float& v : values)
        tweens.to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).setLoops(-1, LoopType::Yoyo);
    int fired = 0;
    for (int i = 0; i < 2000; ++i) world.scheduler().delayedCall(1e6f + i, [&fired] { ++fired; });
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) world.frame(kFrame);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FrameWithTweensAndDelayedCalls)->Unit(benchmark::kMicrosecond);

// Tap bursts: a pool of built sequences restarted over and over, as fast taps do.
void BM_RestartPooledSequences(benchmark::State& state) {
    World world;
    TweenManager tweens(world, 64);
    std::vector<float> values(32, 0.0f);
    std::vector<Sequence> pool;
    for (int s = 0; s < 8; ++s) {
        Sequence seq = tweens.sequence().setAutoKill(false);
        for (int k = 0; k < 4; ++k) {
            float& v = values[static_cast<std::size_t>(s * 4 + k)];
            seq.insert(0.02f * k, tweens.to<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.4f));
        }
        seq.play();
        pool.push_back(seq);
    }
    for (int i = 0; i < 3; ++i) world.frame(kFrame);
    std::size_t next = 0;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        pool[next].restart();
        next = (next + 1) % pool.size();
        world.time().advance(kFrame);
        tweens.postUpdate(world);
    }
}
BENCHMARK(BM_RestartPooledSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
