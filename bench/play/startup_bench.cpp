// Start-up of the real program, from process start, split by the parts the host reports in
// its summary: loading the program (start), the game's start-up work (setup), window, GL
// and renderer (window), the first scene (scene), and the first frame drawn and shown.
// Two starts: the program as a child opens it (the title), and the play scene opened
// directly on stage8 with its three trains, where to_trains_ms is the frame at which the
// cover starts to lift on the trains (the eighth, at 60 fps). Each run is a fresh process at
// 1280 x 720 headless; the figures are the median of the runs, in milliseconds. The two-core
// figure:
//   LP_NUM_THREADS=2 taskset -c 0,1 bench_startup
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The frame whose picture first shows the trains through the lifting cover.
constexpr int kTrainsFrame = 8;

std::optional<nlohmann::json> runOnce(bool high, bool play, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A stored setting, as after the first run; the frame-rate test would change it.
    std::ofstream(dir / "prefs.json") << R"({"isHQOn":)" << (high ? 1 : 0) << R"(,"prefKeySetFirstPerformanceTest":1})";
    const std::string report = (dir / "run.jsonl").string();
    std::vector<std::string> args = {KIVUTO_BINARY, "--headless", "--frames", "20", "--screen", "1280x720",
                                     "--stage", "stage8", "--data-dir", dir.string(), "--report", report};
    if (play) args.insert(args.end(), {"--scene", "Game"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(report);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    auto summary = nlohmann::json::parse(last, nullptr, false);
    if (summary.is_discarded() || !summary.contains("startup_s")) return std::nullopt;
    return summary["startup_s"];
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void startUp(benchmark::State& state, bool high, bool play) {
    const fs::path dir = fs::temp_directory_path() / ("kivuto-startup-bench-" + std::to_string(::getpid()));
    std::map<std::string, std::vector<double>> parts;
    for (auto _ : state) {
        const auto s = runOnce(high, play, dir);
        if (!s || (*s)["frames"].size() < kTrainsFrame) {
            state.SkipWithError("the program did not run (is it built?)");
            break;
        }
        const double start = (*s)["start"], setup = (*s)["setup"], window = (*s)["window"], scene = (*s)["scene"],
                     first = (*s)["first_frame"], trains = (*s)["frames"][kTrainsFrame - 1];
        parts["start_ms"].push_back(start * 1e3);
        parts["setup_ms"].push_back((setup - start) * 1e3);
        parts["window_ms"].push_back((window - setup) * 1e3);
        parts["scene_ms"].push_back((scene - window) * 1e3);
        parts["first_frame_ms"].push_back((first - scene) * 1e3);
        parts["to_first_frame_ms"].push_back(first * 1e3);
        if (play) parts["to_trains_ms"].push_back(trains * 1e3);
        state.SetIterationTime(first);
    }
    for (const auto& [name, values] : parts) state.counters[name] = median(values);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_StartUpTitleLow(benchmark::State& state) { startUp(state, false, false); }
void BM_StartUpTitleHigh(benchmark::State& state) { startUp(state, true, false); }
void BM_StartUpPlayLow(benchmark::State& state) { startUp(state, false, true); }
void BM_StartUpPlayHigh(benchmark::State& state) { startUp(state, true, true); }
BENCHMARK(BM_StartUpTitleLow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_StartUpTitleHigh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_StartUpPlayLow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_StartUpPlayHigh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
