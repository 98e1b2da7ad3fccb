// Start-up hook of the advertising objects: before the first scene it makes the client
// (which then makes the manager) and the rewarded-video manager from their templates under
// the persistent root. The templates share one backend, made from the options when they are
// registered. The app calls Register once, before loading the first scene.
//
//   Velorin::Helper::Ads::RuntimeInitializer::Register(world, std::move(adsOptions));
//   world.templates().instantiate("GDPRScript", &sceneRoot);   // a scene that asks for consent
#pragma once
#include <memory>

#include "services/ads_options.h"

namespace engine {
class World;
}

namespace Velorin::Helper::Ads {

class MobileAdsSdk;

class RuntimeInitializer {
public:
    RuntimeInitializer() = delete;

    static constexpr const char* kClientTemplate = "GoogleMobileAdsClient";
    static constexpr const char* kManagerTemplate = "GoogleMobileAdsManager";
    static constexpr const char* kRewardedTemplate = "RewardVideoAdManager";
    static constexpr const char* kConsentTemplate = "GDPRScript";

    // Adds the four templates (unless the app already has them) and both hooks; gives the
    // backend they share.
    static std::shared_ptr<MobileAdsSdk> Register(engine::World& world, AdsOptions options);
    // Only adds the templates.
    static std::shared_ptr<MobileAdsSdk> RegisterTemplates(engine::World& world, AdsOptions options);

    static void InitializeBeforeSceneLoad(engine::World& world);
    static void InitializeAfterSceneLoad(engine::World& world);
};

}  // namespace Velorin::Helper::Ads
