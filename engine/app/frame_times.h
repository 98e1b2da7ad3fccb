// What a run's frames cost: wall time and the main thread's processor time per frame, kept
// as counts in buckets a hundredth apart (in ratio), so any length of run takes the same
// memory and a frame adds nothing to it. Percentiles are exact to that hundredth.
//
//   engine::FrameTimes times;
//   times.add(wallSeconds, cpuSeconds);            // each frame
//   summary["frame_ms"] = times.summary();         // {"wall": {"p50", "p99", "max"}, "cpu": {...}}
#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

class FrameTimes {
public:
    void add(double wallSeconds, double cpuSeconds);
    long long frames() const { return wall_.count; }
    // Milliseconds; zeros before the first frame.
    nlohmann::ordered_json summary() const;

    // One kind of time: bucket counts and the largest value.
    struct Spread {
        // From a microsecond up to 100 s in steps of 1 %.
        static constexpr int kBuckets = 1852;
        std::array<std::uint32_t, kBuckets> counts{};
        long long count = 0;
        double max = 0.0;
        void add(double seconds);
        // Seconds at or below which `fraction` of the values lie (the bucket's upper edge).
        double percentile(double fraction) const;
    };

private:
    Spread wall_, cpu_;
};

}  // namespace engine
