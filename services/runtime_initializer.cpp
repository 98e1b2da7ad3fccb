/*
 * Connects the analytics and remote configuration objects to the world's start-up. Register puts
 * the options into two templates and adds two hooks. The hook before the first scene instantiates
 * the templates and then sets the user properties, while the one after it only logs.
 */
#include "services/runtime_initializer.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/analytics_recorder.h"
#if KIVUTO_HAVE_CURL
#include "services/curl_http_client.h"
#endif
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "services/remote_config_client.h"

namespace Velorin::Helper::Firebase {

void RuntimeInitializer::RegisterTemplates(engine::World& world, ServicesOptions options) {
    // Both template functions outlive this call, so they share one constant copy of the options
    // and do not refer to the caller's object.
    auto opt = std::make_shared<const ServicesOptions>(std::move(options));
    auto& templates = world.templates();
    if (!templates.has(kAnalyticsTemplate))
        templates.add(kAnalyticsTemplate, [opt](engine::Node& root) {
            // Runs when the template is instantiated, not when it is registered, so the recorder
            // is created only then.
            FirebaseAnalyticsUtility::Environment env;
            env.client = std::make_unique<AnalyticsRecorder>(opt->dataFile(kAnalyticsRecordFile));
            env.prefs = opt->prefs;
            env.appVersion = opt->appVersion;
            env.screenSize = opt->screenSize;
            root.addComponent<FirebaseAnalyticsUtility>(std::move(env));
        });
    if (!templates.has(kRemoteConfigTemplate))
        templates.add(kRemoteConfigTemplate, [opt](engine::Node& root) {
            RemoteConfigClient::Options co;
            co.url = opt->effectiveRemoteConfigUrl();
            co.cacheFile = opt->dataFile(kRemoteConfigCacheFile);
            if (opt->makeHttpClient) co.http = opt->makeHttpClient();
#if KIVUTO_HAVE_CURL
            // Used only when makeHttpClient is unset or returned null. In a build without curl the
            // client then stays null, and a fetch that gets as far as needing a request fails with
            // "no HTTP client".
            if (!co.http) co.http = std::make_unique<Helper::CurlHttpClient>("Kivuto/" + opt->appVersion);
#endif
            root.addComponent<FirebaseRemoteConfigVariables>(std::make_unique<RemoteConfigClient>(std::move(co)),
                                                             opt->testMode, opt->appVersion);
        });
}

void RuntimeInitializer::Register(engine::World& world, ServicesOptions options) {
    RegisterTemplates(world, std::move(options));
    world.addBeforeFirstSceneLoad(&InitializeBeforeSceneLoad);
    world.addAfterFirstSceneLoad(&InitializeAfterSceneLoad);
}

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("Firebase RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    // Analytics has to be instantiated before Instance() is asked for below. The null test there
    // covers an app whose own template of that name makes no such component; the properties are
    // then skipped.
    world.templates().instantiate(kAnalyticsTemplate, &world.persistentRoot());
    world.templates().instantiate(kRemoteConfigTemplate, &world.persistentRoot());
    if (auto* analytics = FirebaseAnalyticsUtility::Instance()) {
        analytics->SetUserPropertyAppVersion();
        analytics->SetUserPropertyAspectRatio();
        analytics->SetUserPropertySinceFirstBoot();
        analytics->SetUserPropertyPlayTime();
    }
}

void RuntimeInitializer::InitializeAfterSceneLoad(engine::World&) {
    engine::Log::info("Firebase RuntimeInitializer::InitializeAfterSceneLoad() called.");
}

}  // namespace Velorin::Helper::Firebase
