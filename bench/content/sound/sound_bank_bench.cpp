// Start-up cost of the sound bank: every clip is synthesised when the game starts.
#include <benchmark/benchmark.h>

#include "content/sound/effect_sounds.h"
#include "content/sound/music_loops.h"
#include "content/sound/railway_sounds.h"
#include "content/sound/sound_bank.h"

namespace {
void BM_SoundBankBuild(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Velorin::Kivuto::SoundBank::build());
}
void BM_MusicLoops(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Velorin::Kivuto::makeMusicLoops());
}
void BM_EffectsAndRailway(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Velorin::Kivuto::makeEffectSounds());
        benchmark::DoNotOptimize(Velorin::Kivuto::makeRailwaySounds());
    }
}
}  // namespace

BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EffectsAndRailway)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
