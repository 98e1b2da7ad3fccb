// What the app tells the services at start-up. The remote configuration address comes from
// the command line (--remote-config-url), else $KIVUTO_REMOTE_CONFIG_URL, else the build
// setting KIVUTO_REMOTE_CONFIG_URL; with none, every fetch fails at once and the built-in
// defaults stay in force.
//
//   Velorin::Helper::Firebase::ServicesOptions opt;
//   opt.testMode = Define::test_mode;
//   opt.applyExtraOptions(commandLine.extra);   // or opt.remoteConfigUrl = "...";
//   Velorin::Helper::Firebase::RuntimeInitializer::Register(world, std::move(opt));
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "services/http_client.h"

namespace engine {
class PreferenceStore;
}

namespace Velorin::Helper::Firebase {

struct ServicesOptions {
    static constexpr const char* kUrlOption = "--remote-config-url";
    static constexpr const char* kUrlEnvironment = "KIVUTO_REMOTE_CONFIG_URL";

    std::string appVersion = defaultAppVersion();
    bool testMode = false;             // the app's test mode: remote configuration debug path
    std::string remoteConfigUrl;       // from the command line; empty: environment, then build
    engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
    std::function<std::pair<int, int>()> screenSize;  // pixels; none: no aspect ratio
    // The HTTP client behind remote configuration; none: libcurl.
    std::function<std::unique_ptr<Helper::HttpClient>()> makeHttpClient;
    // Where the fetched values and the analytics record are kept; empty: the data folder.
    std::filesystem::path dataDir;

    // Takes the address from an options map keyed "--remote-config-url" or "remote-config-url".
    void applyExtraOptions(const std::map<std::string, std::string>& options);
    // The address in force after the command line, environment and build setting.
    std::string effectiveRemoteConfigUrl() const;
    std::filesystem::path dataFile(std::string_view name) const;

    static std::string defaultAppVersion();
    static std::string buildRemoteConfigUrl();
};

}  // namespace Velorin::Helper::Firebase
