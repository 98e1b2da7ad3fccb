// The sound bank's costs: making it (recipes only, what start-up pays), and making its
// clips: the two music loops, the effects and the railway's sounds, everything.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "content/sound/effect_sounds.h"
#include "content/sound/music_loops.h"
#include "content/sound/railway_sounds.h"
#include "content/sound/sound_bank.h"

namespace {
using namespace Velorin::Kivuto;

// Drives each recipe's job to its end: step() is called until it returns true, and take() only
// after that. No SoundBank is involved, so the music and effects benchmarks time the making of the
// clips on its own.
void makeAll(const std::vector<SoundRecipe>& recipes) {
    for (const SoundRecipe& r : recipes) {
        auto job = r.start();
        while (!job->step()) {
        }
        benchmark::DoNotOptimize(job->take());
    }
}

void BM_SoundBankBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundBank::build());
}
void BM_SoundBankEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the timed loop, so the figure holds the cost of the bank as well as that of
        // the clips.
        auto bank = SoundBank::build();
        for (const auto& name : bank->names()) benchmark::DoNotOptimize(bank->get(name));
    }
}
void BM_MusicLoops(benchmark::State& state) {
    for (auto _ : state) makeAll(musicLoops());
}
void BM_EffectsAndRailway(benchmark::State& state) {
    for (auto _ : state) {
        makeAll(effectSounds());
        makeAll(railwaySounds());
    }
}
// The longest single slice work() can take: the costliest step of a music loop.
void BM_MusicLongestStep(benchmark::State& state) {
    // Declared outside the loops, so the maximum spans all recipes and all iterations.
    double longest = 0.0;
    for (auto _ : state) {
        for (const SoundRecipe& r : musicLoops()) {
            auto job = r.start();
            bool done = false;
            while (!done) {
                // The clock is read around step() alone, so start() and take() cannot count as the
                // longest slice. The time the library prints for this benchmark still covers the
                // whole making, so only the counter answers the question.
                const auto t0 = std::chrono::steady_clock::now();
                done = job->step();
                longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            benchmark::DoNotOptimize(job->take());
        }
    }
    state.counters["longest_step_ms"] = longest;
}
}  // namespace

BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMicrosecond);
// A fixed count keeps the library from choosing its own number of repeats for such long work.
BENCHMARK(BM_SoundBankEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EffectsAndRailway)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MusicLongestStep)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
