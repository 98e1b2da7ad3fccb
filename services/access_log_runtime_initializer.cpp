/*
 * Resolves the access log's settings and builds the logger in two stages. Register stores the
 * options in a template factory and adds a hook; when the hook runs, it instantiates that
 * template, and only then are address and locale worked out. The hook is a plain function that
 * carries no options, so everything it needs has to reach it through the template.
 */
#include "services/access_log_runtime_initializer.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/access_logger_platform_utility.h"
#if KIVUTO_HAVE_CURL
#include "services/curl_http_client.h"
#endif

#ifndef KIVUTO_APP_VERSION
#define KIVUTO_APP_VERSION "0.0.0"
#endif
#ifndef KIVUTO_VERSION_CODE
#define KIVUTO_VERSION_CODE 0
#endif
#ifndef KIVUTO_BUILD_ACCESS_LOG_URL
#define KIVUTO_BUILD_ACCESS_LOG_URL ""
#endif

namespace Velorin::Helper::VelorinAccessLogger {

void AccessLogOptions::applyExtraOptions(const std::map<std::string, std::string>& options) {
    // Adding 2 skips the dashes, so "access-log-url" matches too, after the dashed form. The first
    // key found ends the search, even when its value is empty.
    for (const char* key : {kUrlOption, kUrlOption + 2})
        if (auto it = options.find(key); it != options.end()) {
            baseUrl = it->second;
            return;
        }
}

std::string AccessLogOptions::effectiveBaseUrl() const {
    if (!baseUrl.empty()) return baseUrl;
    // A variable that is set but empty counts as unset and falls through to the build setting.
    if (const char* env = std::getenv(kUrlEnvironment); env && *env) return env;
    return buildBaseUrl();
}

std::string AccessLogOptions::effectiveLocale() const {
    if (!locale.empty()) return locale;
    for (const char* name : {"LC_ALL", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

std::string AccessLogOptions::buildBaseUrl() { return KIVUTO_BUILD_ACCESS_LOG_URL; }
int AccessLogOptions::buildVersionCode() { return KIVUTO_VERSION_CODE; }
std::string AccessLogOptions::defaultAppVersion() { return KIVUTO_APP_VERSION; }

void RuntimeInitializer::RegisterTemplate(engine::World& world, AccessLogOptions options) {
    // The factory runs after this call has returned, so it shares ownership of the options. The
    // prefs pointer inside is not owned: that store must outlive the template.
    auto opt = std::make_shared<const AccessLogOptions>(std::move(options));
    // A template already registered under this name stays, and these options are then dropped.
    if (world.templates().has(kTemplate)) return;
    world.templates().add(kTemplate, [opt](engine::Node& root) {
        // Set before the component is added, so that query fragments asked for from then on use
        // these values.
        AccessLoggerPlatformUtility::setEnvironment(
            {.prefs = opt->prefs, .locale = opt->effectiveLocale(), .versionCode = opt->versionCode, .makeInstallId = {}});
        VelorinAccessLogger::Environment env;
        env.BASE_URL = opt->effectiveBaseUrl();
        env.prefs = opt->prefs;
        env.now = opt->now;
        // A client only for a configured server: without one nothing could be sent anyway.
        if (!env.BASE_URL.empty()) {
            if (opt->makeHttpClient) env.http = opt->makeHttpClient();
#if KIVUTO_HAVE_CURL
            // Reached also when makeHttpClient returned null. In a build without curl the client
            // then stays null.
            if (!env.http) env.http = std::make_unique<Helper::CurlHttpClient>("Kivuto/" + opt->appVersion);
#endif
        }
        root.addComponent<VelorinAccessLogger>(std::move(env));
    });
}

void RuntimeInitializer::Register(engine::World& world, AccessLogOptions options) {
    RegisterTemplate(world, std::move(options));
    world.addBeforeFirstSceneLoad(&InitializeBeforeSceneLoad);
}

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("VelorinAccessLogger RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    world.templates().instantiate(kTemplate, &world.persistentRoot());
}

}  // namespace Velorin::Helper::VelorinAccessLogger
