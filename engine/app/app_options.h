// The program's command line as a plain record, and its parser (pure: no I/O, no globals,
// beyond what the checks of registered options do).
//
//   engine::ExtraOptions extra{{"stage", "ID", "stage to open", checkStage}};
//   auto parsed = engine::parseAppOptions({"--headless", "--frames", "10"}, extra);
//   if (!parsed.error.empty()) { print(parsed.error); return 2; }
//   parsed.options.extra["stage"]   // options the game registered, by name without "--"
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class DeviceKind { Phone, Tablet };

// The largest window or offscreen picture: each side, and all of it (7680 x 4320, an 8K
// screen). 16384 x 16384 took 4.5 GB and most of a minute a frame.
inline constexpr int kMaxScreenSide = 8192;
inline constexpr long long kMaxScreenPixels = 7680LL * 4320LL;

struct ScreenshotRequest {
    double time = 0.0;  // simulated seconds since start
    std::string file;
};

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool render = true;                // false: headless frames are drawn only for screenshots
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<int> fps;            // absent: the world's target frame rate
    std::string scene;                 // empty: the registered default scene
    std::string reportFile;
    std::string scriptFile;
    std::vector<ScreenshotRequest> screenshots;
    std::string dataDir;
    std::string lang;                  // "ja", "en" or empty (from the locale)
    std::optional<DeviceKind> device;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<float> density;
    std::map<std::string, std::string> extra;  // registered options; flags read "true"
};

// An option added by game code: "--name VALUE" or, without a value name, a flag.
struct ExtraOption {
    std::string name;       // without the leading "--"
    std::string valueName;  // empty for a flag
    std::string help;
    // Empty: any value. Otherwise why the value is refused, or empty when it is fine; a
    // refused value is a bad command line ("--name: why", exit status 2).
    std::function<std::string(const std::string& value)> check = {};
};
using ExtraOptions = std::vector<ExtraOption>;

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line is valid
};

// Accepts "--name value" and "--name=value". Later values win, except --screenshot,
// which adds a request each time.
ParsedOptions parseAppOptions(const std::vector<std::string>& args, const ExtraOptions& extra = {});

// The --help text, built-in options first, then the registered ones.
std::string helpText(const ExtraOptions& extra = {});

}  // namespace engine
