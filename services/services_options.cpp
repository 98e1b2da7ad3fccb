/*
 * Settles which remote configuration address and which data paths the services use.
 * applyExtraOptions() fills remoteConfigUrl, and effectiveRemoteConfigUrl() consults that field
 * before its other sources.
 */
#include "services/services_options.h"

#include <cstdlib>

#include "engine/storage/files.h"

#ifndef KIVUTO_APP_VERSION
#define KIVUTO_APP_VERSION "0.0.0"
#endif
#ifndef KIVUTO_BUILD_REMOTE_CONFIG_URL
#define KIVUTO_BUILD_REMOTE_CONFIG_URL ""
#endif

namespace Velorin::Helper::Firebase {

void ServicesOptions::applyExtraOptions(const std::map<std::string, std::string>& options) {
    // Adding 2 steps past the dashes, so the second key tried is "remote-config-url". The dashed
    // key wins when both are present, even with an empty value.
    for (const char* key : {kUrlOption, kUrlOption + 2})
        if (auto it = options.find(key); it != options.end()) {
            remoteConfigUrl = it->second;
            return;
        }
}

std::string ServicesOptions::effectiveRemoteConfigUrl() const {
    if (!remoteConfigUrl.empty()) return remoteConfigUrl;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(kUrlEnvironment); env && *env) return env;
    return buildRemoteConfigUrl();
}

std::filesystem::path ServicesOptions::dataFile(std::string_view name) const {
    return dataDir.empty() ? engine::Files::dataPath(name) : engine::Files::join(dataDir, name);
}

std::string ServicesOptions::defaultAppVersion() { return KIVUTO_APP_VERSION; }
std::string ServicesOptions::buildRemoteConfigUrl() { return KIVUTO_BUILD_REMOTE_CONFIG_URL; }

}  // namespace Velorin::Helper::Firebase
