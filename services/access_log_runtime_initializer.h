// Start-up hook of the access log: before the first scene it makes the logger from its
// template "VelorinAccessLogger" under the persistent root. The server address comes from
// the command line (--access-log-url), else $KIVUTO_ACCESS_LOG_URL, else the build setting
// KIVUTO_ACCESS_LOG_URL; with none (the default) nothing is ever sent.
//
//   Velorin::Helper::VelorinAccessLogger::AccessLogOptions log;
//   log.applyExtraOptions(commandLine.extra);
//   Velorin::Helper::VelorinAccessLogger::RuntimeInitializer::Register(world, std::move(log));
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/http_client.h"
#include "services/velorin_access_logger.h"

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace Velorin::Helper::VelorinAccessLogger {

struct AccessLogOptions {
    static constexpr const char* kUrlOption = "--access-log-url";
    static constexpr const char* kUrlEnvironment = "KIVUTO_ACCESS_LOG_URL";

    std::string baseUrl;  // from the command line; empty: environment, then build
    engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
    std::string appVersion = defaultAppVersion();
    int versionCode = buildVersionCode();
    std::string locale;  // for the country; empty: LC_ALL, then LANG
    // The HTTP client; none: libcurl.
    std::function<std::unique_ptr<Helper::HttpClient>()> makeHttpClient;
    VelorinAccessLogger::Clock now;  // none: the system clock

    void applyExtraOptions(const std::map<std::string, std::string>& options);
    std::string effectiveBaseUrl() const;
    std::string effectiveLocale() const;

    static std::string buildBaseUrl();
    static int buildVersionCode();
    static std::string defaultAppVersion();
};

class RuntimeInitializer {
public:
    RuntimeInitializer() = delete;

    static constexpr const char* kTemplate = "VelorinAccessLogger";

    // Adds the template (unless the app has one) and the hook.
    static void Register(engine::World& world, AccessLogOptions options);
    static void RegisterTemplate(engine::World& world, AccessLogOptions options);
    static void InitializeBeforeSceneLoad(engine::World& world);
};

}  // namespace Velorin::Helper::VelorinAccessLogger
