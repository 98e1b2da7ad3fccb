// A long run of the play scene on the simulation alone (no window, no GL, no sound): a
// stage, a train of some cars, a simulated length of any size, and a child's random hands
// on the accelerator, the brake and the points. It reports what must never happen (a train
// standing longer than a station cycle, a non-finite speed or position, a body off its
// rail) and how the memory went.
//
//   SoakOptions o{.stage = "stage4", .seconds = 3600};
//   SoakResult r = runSoak(o, assetsDir, dataDir);
//   if (!r.clean()) print(r.findings);
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Velorin::Kivuto::Soak {

struct SoakOptions {
    std::string stage = "stage4";
    double seconds = 3600.0;  // simulated
    int fps = 30;
    int cars = 10;            // 1 to 16
    std::uint32_t seed = 1;
    int samples = 10;         // memory samples over the run
};

struct SoakResult {
    std::string stage;
    std::string error;                 // the stage did not load
    long long frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    int trains = 0;
    std::vector<int> stops;            // per train
    std::vector<std::string> findings;  // stuck trains, non-finite numbers, bodies off their rails
    long peakRssKb = 0;                // the process's peak, by the kernel
    std::vector<long> rssKb;           // resident memory at evenly spaced points of the run
    bool clean() const { return error.empty() && findings.empty(); }
};

// Runs one stage. The data folder is used for the store and the user files of the run.
SoakResult runSoak(const SoakOptions& options, const std::filesystem::path& assets, const std::filesystem::path& data);

}  // namespace Velorin::Kivuto::Soak
