// Counts heap allocations in a benchmark program (its global operator new is replaced).
//
//   for (int i = 0; i < 10; ++i) frame();        // warm up
//   AllocationCounter allocs(state);             // reports "allocs_per_frame" when it goes
//   for (auto _ : state) frame();
#pragma once
#include <benchmark/benchmark.h>

namespace bench {

long long allocationsSoFar();

class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& s) : state_(s), start_(allocationsSoFar()) {}
    ~AllocationCounter() {
        const double frames = static_cast<double>(state_.iterations());
        state_.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocationsSoFar() - start_) / frames : 0.0;
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& state_;
    long long start_;
};

}  // namespace bench
