/*
 * Checks what the start-up hooks create and when, and how the options pick an ads backend.
 * Registering only installs the hooks: loading a scene runs them, the client makes the manager in
 * its first frame, and the manager starts the SDK in the next. The steps therefore have to be
 * checked in that order, frame by frame. Running the hooks again must leave the first instances in
 * place.
 */
#include "services/ads_runtime_initializer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/access_log_runtime_initializer.h"
#include "services/google_mobile_ads_client.h"
#include "services/google_mobile_ads_manager.h"
#include "services/reward_video_ad_manager.h"
#include "services/simulated_ads_sdk.h"
#include "services/velorin_access_logger.h"

using namespace Velorin::Helper::Ads;

TEST(AdsRuntimeInitializer, HooksMakeTheLongLivedObjectsBeforeTheFirstSceneAndTheClientMakesTheManager) {
    engine::World world;
    auto sdk = std::make_shared<SimulatedAdsSdk>();
    AdsOptions opt;
    // The factory hands out one shared object, so its counters can be read here and would also
    // reveal a second initialization.
    opt.makeSdk = [sdk](engine::World&) { return sdk; };
    opt.settings.testDeviceIds = {"TEST-1"};
    RuntimeInitializer::Register(world, opt);
    Velorin::Helper::VelorinAccessLogger::RuntimeInitializer::Register(world, {});

    bool madeBeforeScene = false;
    // This builder runs while the scene loads, so the flag records whether the instances existed
    // at that moment and not merely after loadScene returned.
    world.registerScene("Title", [&](engine::World&, engine::Node&) {
        madeBeforeScene = GoogleMobileAdsClient::Instance() && RewardVideoAdManager::Instance() &&
                          Velorin::Helper::VelorinAccessLogger::VelorinAccessLogger::Instance();
    });
    engine::LogCapture log;
    world.loadScene("Title");
    EXPECT_TRUE(madeBeforeScene);
    EXPECT_TRUE(log.contains("Ads RuntimeInitializer::InitializeBeforeSceneLoad() called."));
    EXPECT_TRUE(log.contains("VelorinAccessLogger RuntimeInitializer::InitializeBeforeSceneLoad() called."));
    EXPECT_EQ(log.lines().back(), "Ads RuntimeInitializer::InitializeAfterSceneLoad() called.");
    ASSERT_NE(world.persistentRoot().find("GoogleMobileAdsClient"), nullptr);
    ASSERT_NE(world.persistentRoot().find("RewardVideoAdManager"), nullptr);
    // Creating the manager is left to the client's start, so it must still be missing before the
    // first frame.
    EXPECT_EQ(world.findNode("GoogleMobileAdsManager"), nullptr);

    world.frame(1 / 60.f);  // the client's start
    engine::Node* manager = world.persistentRoot().find("GoogleMobileAdsManager");
    ASSERT_NE(manager, nullptr);
    world.frame(1 / 60.f);  // the manager's start
    EXPECT_EQ(sdk->counts().initializations, 1);
    EXPECT_EQ(sdk->testDeviceIds(), std::vector<std::string>{"TEST-1"});
    EXPECT_EQ(sdk->counts().bannerLoads, 1);

    // A second run of the hooks leaves the first objects in charge; the copies go.
    const int children = world.persistentRoot().childCount();
    auto* client = GoogleMobileAdsClient::Instance();
    // The hooks are called directly here, without a scene load. The copies get two frames to
    // remove themselves, and the unchanged child count then shows that none stayed behind.
    RuntimeInitializer::InitializeBeforeSceneLoad(world);
    Velorin::Helper::VelorinAccessLogger::RuntimeInitializer::InitializeBeforeSceneLoad(world);
    world.frame(1 / 60.f);
    world.frame(1 / 60.f);
    EXPECT_EQ(GoogleMobileAdsClient::Instance(), client);
    EXPECT_EQ(world.persistentRoot().childCount(), children);
    EXPECT_EQ(sdk->counts().initializations, 1);

    // The objects live across scene changes.
    world.loadScene("Title");
    world.frame(1 / 60.f);
    EXPECT_EQ(GoogleMobileAdsClient::Instance(), client);
    EXPECT_NE(world.findNode("GoogleMobileAdsManager"), nullptr);
}

// The environment variable belongs to the whole process, so it is cleared before the first check
// and again after the last use, to keep it out of other tests.
TEST(AdsOptions, BackendComesFromCommandLineThenEnvironmentThenBuildAndAnUnknownOneShowsNoAds) {
    ::unsetenv(AdsOptions::kBackendEnvironment);
    AdsOptions o;
    EXPECT_EQ(o.effectiveBackend(), AdsOptions::buildBackend());
    EXPECT_EQ(AdsOptions::buildBackend(), "house");
    ::setenv(AdsOptions::kBackendEnvironment, "none", 1);
    EXPECT_EQ(o.effectiveBackend(), "none");
    // The environment still says "none" here, so getting "simulated" proves that the command line
    // wins. The key is accepted without dashes, and the next call gives it with them.
    o.applyExtraOptions({{"ads", "simulated"}});
    EXPECT_EQ(o.effectiveBackend(), "simulated");
    o.applyExtraOptions({{"--ads", "admob"}});
    EXPECT_EQ(o.effectiveBackend(), "none");
    ::unsetenv(AdsOptions::kBackendEnvironment);

    engine::World world;
    for (const char* name : {"house", "none", "simulated"}) {
        // Setting the field directly skips the parsing, and each name must produce an SDK that
        // reports the same name.
        o.backend = name;
        EXPECT_STREQ(o.createSdk(world)->backendName(), name);
    }
}
