// Start-up hook of the services: before the first scene it makes the analytics and remote
// configuration objects from their templates under the persistent root and reports the
// first user properties. The app calls Register once, before loading the first scene.
//
//   Velorin::Helper::Firebase::RuntimeInitializer::Register(world, options);
//   world.loadScene("Title");   // the hooks run around this first load
#pragma once
#include "services/services_options.h"

namespace engine {
class World;
}

namespace Velorin::Helper::Firebase {

class RuntimeInitializer {
public:
    RuntimeInitializer() = delete;

    static constexpr const char* kAnalyticsTemplate = "FirebaseAnalyticsUtility";
    static constexpr const char* kRemoteConfigTemplate = "FirebaseRemoteConfigVariables";
    static constexpr const char* kRemoteConfigCacheFile = "RemoteConfig.json";
    static constexpr const char* kAnalyticsRecordFile = "Analytics.jsonl";

    // Adds the two templates (unless the app already has them) and both hooks.
    static void Register(engine::World& world, ServicesOptions options);
    // Only adds the templates.
    static void RegisterTemplates(engine::World& world, ServicesOptions options);

    static void InitializeBeforeSceneLoad(engine::World& world);
    static void InitializeAfterSceneLoad(engine::World& world);
};

}  // namespace Velorin::Helper::Firebase
