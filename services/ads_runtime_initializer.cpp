/*
 * Ties the ads options to the world's templates and scene-load hooks. RegisterTemplates makes one
 * backend and gives it, with a shared copy of the options, to factories that run later; Register
 * then adds the hooks, and the first of them instantiates the client and the rewarded-video
 * manager by template name. What the factories need is kept alive by their captures, not by the
 * caller.
 */
#include "services/ads_runtime_initializer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/gdpr_script.h"
#include "services/google_mobile_ads_client.h"
#include "services/google_mobile_ads_manager.h"
#include "services/mobile_ads_sdk.h"
#include "services/reward_video_ad_manager.h"

namespace Velorin::Helper::Ads {

std::shared_ptr<MobileAdsSdk> RuntimeInitializer::RegisterTemplates(engine::World& world, AdsOptions options) {
    // The factories own this copy jointly, so it lives as long as a template that captured it;
    // const keeps one factory from changing what another reads.
    auto opt = std::make_shared<const AdsOptions>(std::move(options));
    std::shared_ptr<MobileAdsSdk> sdk = opt->createSdk(world);
    engine::Log::info("Ads: backend \"", sdk->backendName(), "\"");
    auto& templates = world.templates();
    // A template registered beforehand under the same name stays as it is and receives neither
    // these options nor this backend.
    if (!templates.has(kClientTemplate))
        templates.add(kClientTemplate, [opt](engine::Node& root) {
            // Built afresh for each instance: the hooks are copied out of the shared options, so a
            // further instance finds them intact.
            GoogleMobileAdsClient::Environment env;
            env.prefs = opt->prefs;
            env.muteMusic = opt->muteMusic;
            env.restoreMusic = opt->restoreMusic;
            env.screenSize = opt->screenSize;
            env.safeAreaBottom = opt->safeAreaBottom;
            root.addComponent<GoogleMobileAdsClient>(std::move(env));
        });
    if (!templates.has(kManagerTemplate))
        templates.add(kManagerTemplate, [opt, sdk](engine::Node& root) {
            root.addComponent<GoogleMobileAdsManager>(sdk, opt->settings, opt->screenSize);
        });
    if (!templates.has(kRewardedTemplate))
        templates.add(kRewardedTemplate, [opt, sdk](engine::Node& root) {
            root.addComponent<RewardVideoAdManager>(sdk, opt->settings);
        });
    if (!templates.has(kConsentTemplate))
        templates.add(kConsentTemplate,
                      [opt, sdk](engine::Node& root) { root.addComponent<GDPRScript>(sdk, opt->settings); });
    return sdk;
}

std::shared_ptr<MobileAdsSdk> RuntimeInitializer::Register(engine::World& world, AdsOptions options) {
    // The templates go in before the hooks, because the first hook instantiates them by name.
    auto sdk = RegisterTemplates(world, std::move(options));
    world.addBeforeFirstSceneLoad(&InitializeBeforeSceneLoad);
    world.addAfterFirstSceneLoad(&InitializeAfterSceneLoad);
    return sdk;
}

void RuntimeInitializer::InitializeBeforeSceneLoad(engine::World& world) {
    engine::Log::info("Ads RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    world.templates().instantiate(kClientTemplate, &world.persistentRoot());
    world.templates().instantiate(kRewardedTemplate, &world.persistentRoot());
}

void RuntimeInitializer::InitializeAfterSceneLoad(engine::World&) {
    engine::Log::info("Ads RuntimeInitializer::InitializeAfterSceneLoad() called.");
}

}  // namespace Velorin::Helper::Ads
