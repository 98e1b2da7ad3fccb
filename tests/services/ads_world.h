// A World with the advertising objects made by their start-up hook over a backend of the
// test's choice (a scripted SimulatedAdsSdk unless told otherwise), preferences in a fresh
// folder, a counted music switch and a device profile; the first scene is loaded and its
// first frame run, so the client has made the manager.
//
//   AdsWorld w;                          // phone, scale 2
//   w.runUntil([&] { return w.manager()->IsReadyInterstitial(); });
//   w.client()->callInterstitialAd();
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "services/ads_options.h"
#include "services/ads_runtime_initializer.h"
#include "services/google_mobile_ads_client.h"
#include "services/google_mobile_ads_manager.h"
#include "services/platform_utility.h"
#include "services/reward_video_ad_manager.h"
#include "services/simulated_ads_sdk.h"
#include "support/temp_dir.h"

namespace adstest {

using namespace Velorin::Helper::Ads;
using Velorin::Kivuto::DeviceProfile;
using Velorin::Kivuto::PlatformUtility;

inline DeviceProfile androidProfile(int w, int h, float density, std::string language = "English") {
    DeviceProfile p;
    p.platform = DeviceProfile::Platform::Android;
    p.screenWidth = w;
    p.screenHeight = h;
    p.density = density;
    p.language = std::move(language);
    return p;
}
inline DeviceProfile phone() { return androidProfile(1334, 750, 2.0f); }   // 667 x 375 dp
inline DeviceProfile tablet() { return androidProfile(2560, 1600, 2.0f); }  // 1280 x 800 dp

struct AdsWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    TempDir dir{"kivuto-ads"};
    engine::PreferenceStore prefs{dir / "prefs.json"};
    engine::World world;
    std::shared_ptr<MobileAdsSdk> backend;
    SimulatedAdsSdk* sdk = nullptr;  // when the backend is the simulated one
    int mutes = 0, restores = 0;

    struct Setup {
        SimulatedAdsSdk::Script script;
        DeviceProfile profile = phone();
        float safeAreaBottom = 0.0f;
        // Another backend (none, house); the simulated one when empty.
        std::function<std::shared_ptr<MobileAdsSdk>(engine::World&)> makeSdk;
        // Runs before the first scene loads (remote values, templates, stored counts).
        std::function<void(AdsWorld&)> beforeStart;
    };

    AdsWorld() : AdsWorld(Setup{}) {}
    explicit AdsWorld(Setup setup) {
        PlatformUtility::setProfile(setup.profile);
        backend = setup.makeSdk ? setup.makeSdk(world) : std::make_shared<SimulatedAdsSdk>(setup.script);
        sdk = dynamic_cast<SimulatedAdsSdk*>(backend.get());
        AdsOptions o;
        o.prefs = &prefs;
        o.muteMusic = [this] { ++mutes; };
        o.restoreMusic = [this] { ++restores; };
        o.screenSize = [p = setup.profile] { return std::pair{p.screenWidth, p.screenHeight}; };
        const float inset = setup.safeAreaBottom;
        o.safeAreaBottom = [inset] { return inset; };
        o.makeSdk = [this](engine::World&) { return backend; };
        RuntimeInitializer::Register(world, std::move(o));
        if (setup.beforeStart) setup.beforeStart(*this);
        world.registerScene("Scene", [](engine::World&, engine::Node&) {});
        world.loadScene("Scene");
        frame();
    }
    ~AdsWorld() { PlatformUtility::setProfile({}); }

    GoogleMobileAdsClient* client() const { return GoogleMobileAdsClient::Instance(); }
    GoogleMobileAdsManager* manager() const {
        engine::Node* n = world.findNode(GoogleMobileAdsClient::kManagerName);
        return n ? n->getComponent<GoogleMobileAdsManager>() : nullptr;
    }
    RewardVideoAdManager* rewarded() const { return RewardVideoAdManager::Instance(); }

    void frame(float dt = kFrame) { world.frame(dt); }
    void run(float seconds, float dt = kFrame) {
        const double end = world.time().unscaledTime + seconds - 1e-6;
        while (world.time().unscaledTime < end) frame(dt);
    }
    // Frames until the condition holds; false after `seconds` without it.
    bool runUntil(const std::function<bool()>& condition, float seconds = 30.0f, float dt = kFrame) {
        const double end = world.time().unscaledTime + seconds;
        while (!condition()) {
            if (world.time().unscaledTime >= end) return false;
            frame(dt);
        }
        return true;
    }
    double now() const { return world.time().unscaledTime; }
    int storedCount() const { return prefs.getInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, 0); }
};

}  // namespace adstest
