// Per-frame cost of the scheduler with many pending calls and waiting routines, and what a
// frame allocates once they are set up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counting replacement of the global allocator (GCC cannot see that new and delete match).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& s) : state_(s), start_(g_allocations.load()) {}
    ~AllocationCounter() {
        const double frames = static_cast<double>(state_.iterations());
        state_.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(g_allocations.load() - start_) / frames : 0.0;
    }

private:
    benchmark::State& state_;
    long long start_;
};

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
    AllocationCounter allocs(state);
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
    AllocationCounter allocs(state);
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
