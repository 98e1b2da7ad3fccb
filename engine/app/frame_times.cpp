/*
 * Sorts frame times into buckets on a logarithmic scale and reads percentiles back from the
 * counts. Each frame feeds both spreads through one add, and the buckets are walked only when a
 * summary is asked for.
 */
#include "engine/app/frame_times.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kLowest = 1e-6;
constexpr double kStep = 1.01;
const double kLogStep = std::log(kStep);
}  // namespace

void FrameTimes::Spread::add(double seconds) {
    const double s = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    int bucket = 0;
    // Below the last bucket, which takes all longer times, bucket b holds times up to 1.01^b
    // microseconds: 16.7 ms is 977.17 steps up, lands in bucket 978 and reads back as 16.84 ms.
    if (s > kLowest) bucket = std::min(kBuckets - 1, 1 + static_cast<int>(std::log(s / kLowest) / kLogStep));
    ++counts[static_cast<std::size_t>(bucket)];
    ++count;
    max = std::max(max, s);
}

double FrameTimes::Spread::percentile(double fraction) const {
    if (count == 0) return 0.0;
    const auto wanted = static_cast<long long>(std::ceil(fraction * static_cast<double>(count)));
    long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts[static_cast<std::size_t>(b)];
        // The cap at max keeps a percentile from exceeding the longest frame seen.
        if (seen >= std::max<long long>(wanted, 1)) return std::min(max, kLowest * std::pow(kStep, b));
    }
    return max;
}

void FrameTimes::add(double wallSeconds, double cpuSeconds) {
    wall_.add(wallSeconds);
    cpu_.add(cpuSeconds);
}

nlohmann::ordered_json FrameTimes::summary() const {
    auto ms = [](double seconds) { return std::round(seconds * 1e6) / 1e3; };  // to the microsecond
    auto of = [&](const Spread& s) {
        return nlohmann::ordered_json{{"p50", ms(s.percentile(0.5))}, {"p99", ms(s.percentile(0.99))}, {"max", ms(s.max)}};
    };
    return {{"wall", of(wall_)}, {"cpu", of(cpu_)}};
}

}  // namespace engine
