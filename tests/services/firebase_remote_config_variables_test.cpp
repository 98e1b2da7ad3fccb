/*
 * Checks the remote configuration object: its typed accessors with their defaults and limits, the
 * switch for voice by app version, the text summary, and the course of a fetch. Most tests use a
 * scripted client, whose callbacks run when it is polled as the world's frames advance; two swap
 * in the real client, one with an empty address and one with a local server. A fetch has to be
 * followed by frames, since its end callback is never expected inside the call. One table of
 * default texts serves the accessor, fresh-install and registration tests, so they must agree on
 * keys, order and formatting.
 */
#include "services/firebase_remote_config_variables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/curl_http_client.h"
#include "services/fake_remote_config_service.h"
#include "services/local_http_server.h"
#include "services/remote_config_client.h"

using namespace Velorin::Helper::Firebase;
using namespace std::chrono_literals;

namespace {

// Every accessor's value as "key=value", in key-table order.
std::vector<std::string> allValues(const FirebaseRemoteConfigVariables& rc) {
    std::vector<std::string> out;
    // boolalpha prints flags as true and false, as in kDefaults. The generic parameter lets one
    // lambda take integers, flags and text alike.
    auto add = [&](const char* key, const auto& v) {
        std::ostringstream s;
        s << std::boolalpha << key << "=" << v;
        out.push_back(s.str());
    };
    // The order counts, because the result is compared with kDefaults element by element. A new
    // accessor needs its line at the same position in both lists.
    add("Interstitial_retryInterval", rc.Interstitial_retryInterval());
    add("Interstitial_startCount", rc.Interstitial_startCount());
    add("Interstitial_on", rc.Interstitial_on());
    add("Voice_on", rc.Voice_on());
    add("ReviewRequest_on", rc.ReviewRequest_on());
    add("ReviewRequest_iosUseApi", rc.ReviewRequest_iosUseApi());
    add("ReviewRequest_retryInterval", rc.ReviewRequest_retryInterval());
    add("ReviewRequest_startCount", rc.ReviewRequest_startCount());
    add("ReviewRequest_endCount", rc.ReviewRequest_endCount());
    add("AdaptiveBanner_on", rc.AdaptiveBanner_on());
    add("HQ_default_on", rc.HQ_default_on());
    add("RewardVideo_on", rc.RewardVideo_on());
    add("Mile_on", rc.Mile_on());
    add("Mile_giveUnitSec", rc.Mile_giveUnitSec());
    add("Mile_giveMilePerUnit", rc.Mile_giveMilePerUnit());
    add("Mile_giveMileMaxPerGame", rc.Mile_giveMileMaxPerGame());
    add("Mile_bonusFirstHigherSec", rc.Mile_bonusFirstHigherSec());
    add("Mile_bonusFirstNTimes", rc.Mile_bonusFirstNTimes());
    add("Mile_bonusFirstMile", rc.Mile_bonusFirstMile());
    add("CommonDialog_contents", rc.CommonDialog_contents());
    add("TrackingPermissionDialog_on", rc.TrackingPermissionDialog_on());
    add("TrackingPermissionDialog_type", rc.TrackingPermissionDialog_type());
    add("TrackingPermissionDialog_startCount", rc.TrackingPermissionDialog_startCount());
    return out;
}

// Expected by the accessor tests and by the registration test alike, so changing a default here
// requires that both the accessor's fallback and the registered value change with it.
const std::vector<std::string> kDefaults = {
    "Interstitial_retryInterval=50",
    "Interstitial_startCount=3",
    "Interstitial_on=true",
    R"(Voice_on={ "settings": [ {"version" : "default", "on" : false } ] })",
    "ReviewRequest_on=true",
    "ReviewRequest_iosUseApi=true",
    "ReviewRequest_retryInterval=2880",
    "ReviewRequest_startCount=3",
    "ReviewRequest_endCount=3",
    "AdaptiveBanner_on=true",
    "HQ_default_on=true",
    "RewardVideo_on=true",
    "Mile_on=true",
    "Mile_giveUnitSec=180",
    "Mile_giveMilePerUnit=10",
    "Mile_giveMileMaxPerGame=30",
    "Mile_bonusFirstHigherSec=30",
    "Mile_bonusFirstNTimes=1",
    "Mile_bonusFirstMile=10",
    R"(CommonDialog_contents={"isDisplay": false})",
    "TrackingPermissionDialog_on=false",
    "TrackingPermissionDialog_type=0",
    "TrackingPermissionDialog_startCount=2",
};

// A world with the object made the way the start-up hook makes it: under the persistent root.
struct Fixture {
    // The world owns the object and the object owns its client; fake and rc are borrowed pointers
    // into them.
    engine::World world;
    FakeRemoteConfigService* fake = nullptr;
    FirebaseRemoteConfigVariables* rc = nullptr;

    explicit Fixture(bool debug = false, std::string version = "1.2.0") {
        auto f = std::make_unique<FakeRemoteConfigService>();
        // The raw pointer is taken before the client is moved into the component, since f is empty
        // afterwards.
        fake = f.get();
        rc = world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
                 ->addComponent<FirebaseRemoteConfigVariables>(std::move(f), debug, std::move(version));
    }
    // Replaces the scripted setup with the real client. Afterwards rc and fake point to destroyed
    // objects, so a test must use the returned pointer instead.
    FirebaseRemoteConfigVariables* withRealClient(std::string url) {
        RemoteConfigClient::Options o;
        o.url = std::move(url);
        o.http = std::make_unique<Velorin::Helper::CurlHttpClient>();
        rc->node()->destroy();
        // The frame lets the destroyed object go before the next one is created. While the first
        // is still the instance, a new object would count as a second copy and destroy itself.
        world.frame(1 / 60.f);
        return world.persistentRoot().addChild("Real")->addComponent<FirebaseRemoteConfigVariables>(
            std::make_unique<RemoteConfigClient>(std::move(o)), false, "1.2.0");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.f);
    }
};

}  // namespace

TEST(FirebaseRemoteConfigVariables, EveryAccessorFallsBackToItsDefaultWhenTheClientFails) {
    Fixture fx;
    // Creation has already succeeded by now; only the reads fail, so each accessor has to supply
    // its own default.
    fx.fake->failReads = true;
    EXPECT_EQ(allValues(*fx.rc), kDefaults);
    // The default voice settings hold only a "default" entry that is off, so the answer is false
    // for 1.2.0 too.
    EXPECT_FALSE(fx.rc->Voice_on_for_my_version());
}

TEST(FirebaseRemoteConfigVariables, FreshInstallWithoutNetworkReadsTheDefaults) {
    Fixture fx;
    // An empty address leaves the real client nothing to fetch from. The fetch must still end,
    // exactly once, or a caller waiting for it would hang.
    auto* rc = fx.withRealClient("");
    int ended = 0;
    rc->Fetch([&] { ++ended; });
    fx.frames(5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(allValues(*rc), kDefaults);
    EXPECT_FALSE(rc->Voice_on_for_my_version());
}

TEST(FirebaseRemoteConfigVariables, RemoteValuesAreReadAfreshAndAnUnreadableOneFallsBack) {
    Fixture fx;
    // "banana" is no boolean, so Mile_on returns its default of true, while Interstitial_on shows
    // that a readable "false" does override a default of true.
    fx.fake->values = {{"Mile_giveUnitSec", "60"}, {"Mile_on", "banana"}, {"Interstitial_on", "false"}};
    EXPECT_EQ(fx.rc->Mile_giveUnitSec(), 60);
    EXPECT_TRUE(fx.rc->Mile_on());
    EXPECT_FALSE(fx.rc->Interstitial_on());
    // This key is missing from the values, so the read throws and the default 10 is returned.
    EXPECT_EQ(fx.rc->Mile_giveMilePerUnit(), 10);
    fx.fake->values["Mile_giveUnitSec"] = "90";
    EXPECT_EQ(fx.rc->Mile_giveUnitSec(), 90) << "nothing is cached in the accessors";
}

TEST(FirebaseRemoteConfigVariables, IntegersOutsideWhatTheKeyMeansFallBack) {
    Fixture fx;
    struct Case {
        const char* key;
        const char* value;
        // A pointer to the accessor lets one loop run every row, whichever key it is about.
        std::int64_t (FirebaseRemoteConfigVariables::*read)() const;
        std::int64_t expected;
    } cases[] = {
        {"Mile_giveMileMaxPerGame", "-9223372036854775808", &FirebaseRemoteConfigVariables::Mile_giveMileMaxPerGame, 30},
        {"Mile_giveMileMaxPerGame", "100001", &FirebaseRemoteConfigVariables::Mile_giveMileMaxPerGame, 30},
        {"Mile_giveMileMaxPerGame", "100000", &FirebaseRemoteConfigVariables::Mile_giveMileMaxPerGame, 100000},
        {"Mile_giveUnitSec", "0", &FirebaseRemoteConfigVariables::Mile_giveUnitSec, 180},  // would divide by zero
        {"Mile_giveUnitSec", "1", &FirebaseRemoteConfigVariables::Mile_giveUnitSec, 1},
        {"Interstitial_retryInterval", "-1", &FirebaseRemoteConfigVariables::Interstitial_retryInterval, 50},
        {"ReviewRequest_startCount", "9223372036854775807", &FirebaseRemoteConfigVariables::ReviewRequest_startCount, 3},
        {"TrackingPermissionDialog_type", "2", &FirebaseRemoteConfigVariables::TrackingPermissionDialog_type, 2},
        {"TrackingPermissionDialog_type", "-5", &FirebaseRemoteConfigVariables::TrackingPermissionDialog_type, 0},
    };
    // A value out of range is replaced by the key's default and not moved to the nearest limit:
    // 100001 gives 30, not 100000, while 100000 itself is still accepted.
    for (const auto& c : cases) {
        // Assigning the whole map removes the key of the previous row, so nothing carries over
        // between rows.
        fx.fake->values = {{c.key, c.value}};
        EXPECT_EQ(((*fx.rc).*c.read)(), c.expected) << c.key << " = " << c.value;
    }
}

TEST(FirebaseRemoteConfigVariables, CreationRegistersTheDefaultsInKeyOrderWithTheirTypes) {
    Fixture fx;
    ASSERT_EQ(fx.fake->defaults.size(), 23u);
    std::vector<std::string> registered;
    for (const auto& [key, value] : fx.fake->defaults) {
        std::ostringstream s;
        s << std::boolalpha << key << "=";
        // The default is a variant, and visiting it prints whichever type it holds in the same
        // format as kDefaults.
        std::visit([&](const auto& v) { s << v; }, value);
        registered.push_back(s.str());
    }
    EXPECT_EQ(registered, kDefaults);
    // As text, the integer 50 and the string "50" look the same, so the stored type is checked
    // separately on one integer, one flag and one text entry.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(fx.fake->defaults[0].second));
    EXPECT_TRUE(std::holds_alternative<bool>(fx.fake->defaults[2].second));
    EXPECT_TRUE(std::holds_alternative<std::string>(fx.fake->defaults[3].second));
}

TEST(FirebaseRemoteConfigVariables, VoiceSwitchByVersion) {
    struct Case {
        const char* name;
        const char* text;
        const char* version;
        bool expected;
    };
    // The rule behind the table: the first entry with exactly the app's version decides, wherever
    // it stands in the list; otherwise the "default" entry does; with neither the answer is false.
    // An entry without "on" counts as on, and text that cannot be read as settings gives false.
    const Case cases[] = {
        {"built-in default", R"({ "settings": [ {"version" : "default", "on" : false } ] })", "1.2.0", false},
        {"own version on", R"({"settings":[{"version":"1.2.0","on":true},{"version":"default","on":false}]})", "1.2.0", true},
        {"other version takes default", R"({"settings":[{"version":"1.2.0","on":true},{"version":"default","on":false}]})", "1.3.0", false},
        {"own version wins over an earlier default", R"({"settings":[{"version":"default","on":false},{"version":"1.3.0","on":true}]})", "1.3.0", true},
        {"first match wins (off)", R"({"settings":[{"version":"1.2.0","on":false},{"version":"1.2.0","on":true}]})", "1.2.0", false},
        {"first match wins (on)", R"({"settings":[{"version":"1.2.0","on":true},{"version":"1.2.0","on":false}]})", "1.2.0", true},
        {"default entry on", R"({"settings":[{"version":"default","on":true}]})", "9.9.9", true},
        {"no entry at all", R"({"settings":[{"version":"1.0.0","on":true}]})", "1.2.0", false},
        {"entry without on counts as on", R"({"settings":[{"version":"1.2.0"}]})", "1.2.0", true},
        {"version compared exactly", R"({"settings":[{"version":"1.2","on":true}]})", "1.2.0", false},
        {"empty settings", R"({})", "1.2.0", false},
        {"not JSON", R"({"settings": [)", "1.2.0", false},
        {"no list", R"({"settings": 5})", "1.2.0", false},
        {"entry of the wrong type", R"({"settings":[{"version":"1.2.0","on":"yes"}]})", "1.2.0", false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The version is passed in at creation, so each row needs an object of its own.
        Fixture fx(false, tc.version);
        fx.fake->values["Voice_on"] = tc.text;
        // Starting the capture after the object is made keeps any creation messages out of the two
        // lines expected below.
        engine::LogCapture log;
        EXPECT_EQ(fx.rc->Voice_on_for_my_version(), tc.expected);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], std::string("Your Application.version:") + tc.version);
        // The log writes the result with a capital letter, unlike the lower-case booleans in the
        // settings text.
        EXPECT_EQ(log.lines()[1], std::string("Voice_on_for_my_version:") + (tc.expected ? "True" : "False"));
    }
}

TEST(FirebaseRemoteConfigVariables, SummaryListsEveryKeyWithCommonDialogContentsLast) {
    Fixture fx;
    // Failing reads make the summary show the defaults, so the expected text can be written out in
    // full.
    fx.fake->failReads = true;
    // Flags are capitalised here, and each line ends with a line break, the last one included.
    // CommonDialog_contents moves behind the tracking keys, although it comes before them in the
    // key table.
    const std::string expected =
        "FirebaseRemoteConfigVariables...\n"
        "Interstitial_retryInterval: 50\n"
        "Interstitial_startCount: 3\n"
        "Interstitial_on: True\n"
        "Voice_on: { \"settings\": [ {\"version\" : \"default\", \"on\" : false } ] }\n"
        "ReviewRequest_on: True\n"
        "ReviewRequest_iosUseApi: True\n"
        "ReviewRequest_retryInterval: 2880\n"
        "ReviewRequest_startCount: 3\n"
        "ReviewRequest_endCount: 3\n"
        "AdaptiveBanner_on: True\n"
        "HQ_default_on: True\n"
        "RewardVideo_on: True\n"
        "Mile_on: True\n"
        "Mile_giveUnitSec: 180\n"
        "Mile_giveMilePerUnit: 10\n"
        "Mile_giveMileMaxPerGame: 30\n"
        "Mile_bonusFirstHigherSec: 30\n"
        "Mile_bonusFirstNTimes: 1\n"
        "Mile_bonusFirstMile: 10\n"
        "TrackingPermissionDialog_on: False\n"
        "TrackingPermissionDialog_type: 0\n"
        "TrackingPermissionDialog_startCount: 2\n"
        "CommonDialog_contents: {\"isDisplay\": false}\n";
    EXPECT_EQ(fx.rc->Summary(), expected);
}

TEST(FirebaseRemoteConfigVariables, FetchCompleteLogsTheOutcomeAndActivatesOnlyOnSuccess) {
    using S = LastFetchStatus;
    using R = FetchFailureReason;
    struct Case {
        TaskState task;
        S status;
        R reason;
        std::vector<std::string> lines;  // before the summary
        bool activates;
    };
    // The task state picks the first line, and the status and reason in the client's info pick the
    // second. A failure without a reason adds no second line, which the third faulted row checks.
    // Only the successful row may activate the fetched values.
    const Case cases[] = {
        {TaskState::Completed, S::Success, R::None,
         {"FirebaseRemoteConfig: Fetch completed successfully!", "FirebaseRemoteConfig: Remote data loaded and ready."}, true},
        {TaskState::Faulted, S::Failure, R::Error,
         {"FirebaseRemoteConfig: Fetch encountered an error.", "FirebaseRemoteConfig: Fetch failed for unknown reason"}, false},
        {TaskState::Faulted, S::Failure, R::Throttled,
         {"FirebaseRemoteConfig: Fetch encountered an error.", "FirebaseRemoteConfig: Fetch throttled until 12/24/2026 18:30:05"}, false},
        {TaskState::Faulted, S::Failure, R::None, {"FirebaseRemoteConfig: Fetch encountered an error."}, false},
        {TaskState::Canceled, S::Pending, R::None,
         {"FirebaseRemoteConfig: Fetch canceled.", "FirebaseRemoteConfig: Latest Fetch call still pending."}, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.lines.front());
        Fixture fx;
        // The info and the outcome are set before the fetch, because they are read when it
        // completes.
        fx.fake->currentInfo.lastFetchStatus = tc.status;
        fx.fake->currentInfo.lastFetchFailureReason = tc.reason;
        // 2026-12-24 18:30:05 UTC
        fx.fake->currentInfo.throttledEndTime = std::chrono::system_clock::time_point(std::chrono::seconds(1798137005));
        fx.fake->outcome = tc.task;
        int ended = 0;
        engine::LogCapture log;
        fx.rc->Fetch([&] { ++ended; });
        fx.frames(4);
        std::vector<std::string> expected = tc.lines;
        // The summary is the last thing logged, whatever the outcome. Comparing the full list also
        // shows that nothing else was logged.
        expected.push_back(fx.rc->Summary());
        EXPECT_EQ(log.lines(), expected);
        // The end callback runs for failed and cancelled fetches too, so a caller may rely on it
        // to carry on.
        EXPECT_EQ(ended, 1);
        const bool activated = std::find(fx.fake->calls.begin(), fx.fake->calls.end(), "activate") != fx.fake->calls.end();
        EXPECT_EQ(activated, tc.activates);
    }
}

TEST(FirebaseRemoteConfigVariables, FetchEndRunsOnALaterFrameExactlyOncePerFetch) {
    Fixture fx;
    int ended = 0;
    fx.rc->Fetch([&] { ++ended; });
    // Nothing may run inside Fetch itself; the callback needs at least one frame.
    EXPECT_EQ(ended, 0);
    fx.frames(1);  // the client delivers the fetch; the end call is handed to the frame loop
    fx.frames(5);
    EXPECT_EQ(ended, 1);
    // Adding 10 instead of 1 tells the callbacks apart: 11 means each ran once, while a stray
    // repeat of the first would give 12.
    fx.rc->Fetch([&] { ended += 10; });
    fx.frames(5);
    EXPECT_EQ(ended, 11);
    EXPECT_EQ(fx.fake->calls, (std::vector<std::string>{"fetch", "activate", "fetch", "activate"}));

    // A second Fetch before the first has ended replaces the callback; it still runs once.
    int replaced = 0, latest = 0;
    // Both fetches are queued in the fake and both complete, but just one callback is held at a
    // time, so the later one takes the place of the earlier.
    fx.rc->Fetch([&] { ++replaced; });
    fx.rc->Fetch([&] { ++latest; });
    fx.frames(5);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(latest, 1);
}

TEST(FirebaseRemoteConfigVariables, DebugBuildClearsTheTimeoutThenFetchesWithoutCache) {
    // With the debug flag set, a fetch takes two steps: write the settings, then fetch with a
    // maximum age of zero, so that each one waits for a poll.
    Fixture fx(true);
    engine::LogCapture log;
    int ended = 0;
    fx.rc->Fetch([&] { ++ended; });
    ASSERT_FALSE(log.lines().empty());
    // Only the first line is checked, since the outcome and the summary follow once frames run.
    EXPECT_EQ(log.lines().front(), "FirebaseRemoteConfig: debug mode version check");
    // The timeout goes from 5000 to 0 while the interval keeps the fake's 1234, so the other
    // setting must be carried over and not reset.
    EXPECT_EQ(fx.fake->calls, (std::vector<std::string>{"settings timeout=0 interval=1234"}))
        << "the fetch waits for the settings write";
    fx.frames(5);
    EXPECT_EQ(fx.fake->calls,
              (std::vector<std::string>{"settings timeout=0 interval=1234", "fetch maxAge=0", "activate"}));
    EXPECT_EQ(ended, 1);
}

TEST(FirebaseRemoteConfigVariables, SecondCopyDestroysItselfAndTheFirstStays) {
    Fixture fx;
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), fx.rc);
    auto second = std::make_unique<FakeRemoteConfigService>();
    auto* secondFake = second.get();
    engine::Node* copy = fx.world.persistentRoot().addChild("Copy");
    copy->addComponent<FirebaseRemoteConfigVariables>(std::move(second), false, "1.2.0");
    // This has to be read before the next frame: the copy owns the client, and secondFake is no
    // longer valid once the copy is gone.
    EXPECT_TRUE(secondFake->defaults.empty()) << "a copy registers nothing";
    fx.frames(1);
    EXPECT_EQ(fx.world.persistentRoot().find("Copy"), nullptr);
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), fx.rc);
    fx.world.loadScene("Title");  // unknown scene: nothing loads, the object stays anyway
    EXPECT_EQ(FirebaseRemoteConfigVariables::Instance(), fx.rc);
}

TEST(FirebaseRemoteConfigVariables, FetchFromLocalServerActivatesValuesAndCallsBackOnce) {
    // One value is a plain number and the other a nested object, which the client must hand on as
    // JSON text for the voice lookup to read.
    LocalHttpServer server(200, R"({"Mile_giveUnitSec": 45, "Voice_on": {"settings":[{"version":"1.2.0","on":true}]}})");
    Fixture fx;
    auto* rc = fx.withRealClient(server.url());
    int ended = 0;
    rc->Fetch([&] { ++ended; });
    // The answer comes over a real socket, so the limit is in real time and not in frames; the
    // short sleep keeps the loop from spinning.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (ended == 0 && std::chrono::steady_clock::now() < end) {
        fx.frames(1);
        std::this_thread::sleep_for(2ms);
    }
    // Extra frames after the end give a wrongly repeated callback the chance to show up in the
    // count.
    fx.frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rc->Mile_giveUnitSec(), 45);
    EXPECT_TRUE(rc->Voice_on_for_my_version());
    // The server sent nothing for this key, so its default stays in force after the activation.
    EXPECT_EQ(rc->Mile_giveMilePerUnit(), 10);
}
