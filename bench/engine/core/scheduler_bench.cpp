// Per-frame cost of the scheduler with many pending calls and waiting routines, and what a
// frame allocates once they are set up.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/allocation_counter.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

Routine waitLong(int& ticks) {
    for (;;) {
        co_await WaitSeconds{1e6f};
        ++ticks;
    }
}

// n delayed calls (half game time, half real time) that are not due yet.
void BM_SchedulerPendingCalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Time clock;
    Scheduler sched(clock);
    int fired = 0;
    for (int i = 0; i < n; ++i)
        sched.delayedCall(1e6f + i, [&fired] { ++fired; }, {.realTime = (i % 2) == 1});
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        clock.advance(kFrame);
        sched.tick();
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerPendingCalls)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Repeating calls that fire every frame, beside pending ones and waiting routines.
void BM_SchedulerBusyFrame(benchmark::State& state) {
    Time clock;
    Scheduler sched(clock);
    int fired = 0, ticks = 0;
    for (int i = 0; i < 2000; ++i) sched.delayedCall(1e6f, [&fired] { ++fired; });
    for (int i = 0; i < 200; ++i) sched.repeating(kFrame * 0.5f, [&fired] { ++fired; });
    for (int i = 0; i < 500; ++i) sched.start(waitLong(ticks));
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        clock.advance(kFrame);
        sched.tick();
        sched.tickEndOfFrame();
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
