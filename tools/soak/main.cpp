// kivuto_soak: long simulated runs of the play scene, one JSON line per stage on stdout.
//
//   kivuto_soak --stage all --seconds 86400            # a simulated day on every stage
//   kivuto_soak --stage stage8 --seconds 3600 --cars 16 --fps 60 --seed 7
//
// Exit status 0 when no run found anything, 1 when one did, 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/files.h"
#include "tools/soak/soak_run.h"
#include "track/world_template_reader.h"

namespace fs = std::filesystem;
using namespace Velorin::Kivuto;

namespace {

// Writes to stderr, which keeps stdout to JSON lines, and returns the exit status so that main can
// return the call itself.
int usage(const std::string& why) {
    std::cerr << "kivuto_soak: " << why << "\n"
              << "usage: kivuto_soak [--stage ID|all] [--seconds S] [--fps F] [--cars N] [--seed N] [--assets DIR]\n";
    return 2;
}

// The whole string must be a finite number: "60" passes, while "60s", "inf" and an empty string
// give nullopt.
std::optional<double> number(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    Soak::SoakOptions base;
    std::string stage = "all";
    fs::path assets = engine::Files::assetsDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a last argument standing alone is refused whatever its
        // name.
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string v = argv[++i];
        const auto n = number(v);
        // The two text options are tested before the number check, since their values need not be
        // numbers. Ranges are tested before the cast drops the fraction: --fps 59.9 runs at 59,
        // but 240.5 is refused.
        if (arg == "--stage") stage = v;
        else if (arg == "--assets") assets = v;
        else if (!n) return usage(arg + ": '" + v + "' is not a number");
        else if (arg == "--seconds" && *n > 0) base.seconds = *n;
        else if (arg == "--fps" && *n >= 1 && *n <= 240) base.fps = static_cast<int>(*n);
        else if (arg == "--cars" && *n >= 1 && *n <= 16) base.cars = static_cast<int>(*n);
        else if (arg == "--seed" && *n >= 0) base.seed = static_cast<std::uint32_t>(*n);
        else return usage("unknown option or value out of range: " + arg + " " + v);
    }
    const fs::path templates = assets / "WorldTemplate";
    // Read after all arguments are parsed, so --assets counts wherever it stands on the command
    // line.
    std::vector<std::string> stages = WorldTemplateReader::stageIds(templates);
    if (stage != "all") {
        if (std::find(stages.begin(), stages.end(), stage) == stages.end()) return usage("no stage '" + stage + "' in " + templates.string());
        stages = {stage};
    }
    if (stages.empty()) return usage("no stages in " + templates.string());

    // The process id keeps soaks running at the same time out of each other's data.
    const fs::path data = fs::temp_directory_path() / ("kivuto-soak-" + std::to_string(::getpid()));
    bool clean = true;
    for (const std::string& id : stages) {
        Soak::SoakOptions o = base;
        o.stage = id;
        std::error_code ec;
        // Emptied before each stage, so that what one stage saves does not influence the next.
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        const Soak::SoakResult r = Soak::runSoak(o, assets, data);
        // The ordered variant prints keys in the order they are added, so lines from different
        // stages compare easily.
        nlohmann::ordered_json line;
        line["stage"] = r.stage;
        line["cars"] = o.cars;
        line["fps"] = o.fps;
        line["seed"] = o.seed;
        // The key appears only when the run reported an error.
        if (!r.error.empty()) line["error"] = r.error;
        line["frames"] = r.frames;
        line["simulated_seconds"] = r.simulatedSeconds;
        line["wall_seconds"] = r.wallSeconds;
        line["trains"] = r.trains;
        line["stops"] = r.stops;
        line["findings"] = r.findings;
        line["peak_rss_kb"] = r.peakRssKb;
        line["rss_kb"] = r.rssKb;
        // endl flushes, so a finished stage's line is already out if a later stage crashes or is
        // interrupted.
        std::cout << line.dump() << std::endl;
        // One stage with findings settles the exit status, but the remaining stages still run.
        clean = clean && r.clean();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return clean ? 0 : 1;
}
