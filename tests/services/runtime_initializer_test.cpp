/*
 * Checks that hooks registered on a world create the analytics and remote-config objects before
 * the first scene is built, analytics first, and write start-up properties to a record file. The
 * scene's builder notes whether both instances exist, and the test then compares log order, node
 * order and the record's text. Instance() is global for both classes, so the hook is run a second
 * time to see that the first objects stay. A separate test covers which source supplies the
 * remote-config address.
 */
#include "services/runtime_initializer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "services/firebase_analytics_utility.h"
#include "services/firebase_remote_config_variables.h"
#include "support/temp_dir.h"

using namespace Velorin::Helper::Firebase;

TEST(ServicesRuntimeInitializer, HooksMakeBothObjectsBeforeTheFirstSceneAndReportStartUpProperties) {
    TempDir dir;
    engine::PreferenceStore prefs(dir / "prefs.json");
    engine::World world;
    ServicesOptions opt;
    opt.appVersion = "1.4.0";
    opt.prefs = &prefs;
    opt.dataDir = dir.path();
    opt.remoteConfigUrl = "";
    // A fixed screen gives a known ratio: 2560 / 1600 = 1.6, the aspect_ratio value looked for in
    // the record.
    opt.screenSize = [] { return std::pair{2560, 1600}; };
    RuntimeInitializer::Register(world, opt);

    bool objectsBeforeScene = false;
    world.registerScene("Title", [&](engine::World& w, engine::Node&) {
        objectsBeforeScene = FirebaseAnalyticsUtility::Instance() && FirebaseRemoteConfigVariables::Instance();
        engine::Log::info("scene built");
    });
    // Capture starts after Register and before the load, so the first and last lines checked below
    // were written during loadScene.
    engine::LogCapture log;
    world.loadScene("Title");

    EXPECT_TRUE(objectsBeforeScene);
    auto* analyticsNode = world.persistentRoot().find("FirebaseAnalyticsUtility");
    auto* remoteNode = world.persistentRoot().find("FirebaseRemoteConfigVariables");
    ASSERT_TRUE(analyticsNode && remoteNode);
    EXPECT_EQ(analyticsNode->getComponent<FirebaseAnalyticsUtility>(), FirebaseAnalyticsUtility::Instance());
    EXPECT_EQ(remoteNode->getComponent<FirebaseRemoteConfigVariables>(), FirebaseRemoteConfigVariables::Instance());
    EXPECT_LT(analyticsNode->siblingIndex(), remoteNode->siblingIndex()) << "analytics is made first";
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance()->Mile_giveUnitSec(), 180) << "defaults registered";

    const auto& lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Firebase RuntimeInitializer::InitializeBeforeSceneLoad() called.");
    EXPECT_EQ(lines.back(), "Firebase RuntimeInitializer::InitializeAfterSceneLoad() called.");
    // Gives the index of the first equal line, or the number of lines if there is none, so a
    // missing left-hand line fails the comparison.
    auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_LT(at("since_first_boot_days:0"), at("play_time_minutes:0"));
    EXPECT_LT(at("play_time_minutes:0"), at("scene built"));

    EXPECT_TRUE(prefs.hasKey("prefKeyFirstBootDateTimeUTCStr"));
    const auto record = engine::Files::readText(dir / RuntimeInitializer::kAnalyticsRecordFile);
    ASSERT_TRUE(record);
    const std::string order[] = {"\"app_version\",\"value\":\"1.4.0\"", "\"aspect_ratio\",\"value\":\"1.6\"",
                                 "\"since_first_boot_days\"", "\"since_first_boot_minutes\"", "\"play_time_minutes\""};
    // Each search starts at the previous match, so the entries have to appear in the record in
    // this order.
    std::size_t pos = 0;
    for (const auto& s : order) {
        const std::size_t found = record->find(s, pos);
        ASSERT_NE(found, std::string::npos) << s;
        pos = found;
    }

    // A second run of the hook (a copy made later) leaves the first objects in charge.
    auto* first = FirebaseRemoteConfigVariables::Instance();
    RuntimeInitializer::InitializeBeforeSceneLoad(world);
    // Whatever the second run adds must be gone after this frame, as the root is expected to hold
    // 2 children again.
    world.frame(1 / 60.f);
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), first);
    EXPECT_EQ(world.persistentRoot().childCount(), 2);
}

TEST(ServicesOptions, RemoteConfigAddressComesFromCommandLineThenEnvironmentThenBuild) {
    ::unsetenv(ServicesOptions::kUrlEnvironment);
    ServicesOptions opt;
    EXPECT_EQ(opt.effectiveRemoteConfigUrl(), ServicesOptions::buildRemoteConfigUrl());
    ::setenv(ServicesOptions::kUrlEnvironment, "https://env.example/rc.json", 1);
    // opt was made before the variable was set, so the environment is read when the address is
    // asked for and not when the options are built.
    EXPECT_EQ(opt.effectiveRemoteConfigUrl(), "https://env.example/rc.json");
    opt.applyExtraOptions({{"--remote-config-url", "https://cli.example/rc.json"}});
    EXPECT_EQ(opt.effectiveRemoteConfigUrl(), "https://cli.example/rc.json");
    ServicesOptions bare;
    // The key is accepted without its dashes too, and the unknown one does not disturb it. The
    // environment variable is still set, so the command line has to win here as well.
    bare.applyExtraOptions({{"remote-config-url", "http://127.0.0.1:1/x"}, {"other", "y"}});
    EXPECT_EQ(bare.effectiveRemoteConfigUrl(), "http://127.0.0.1:1/x");
    ::unsetenv(ServicesOptions::kUrlEnvironment);
}
