/*
 * Drives the interstitial and banner client over a scripted SDK on a stepped world clock, so waits
 * of up to two minutes are checked by running frames instead of sleeping. A test prepares a Setup,
 * builds an AdsWorld, which loads the first scene and runs one frame, and then usually waits until
 * the manager holds an ad. Whether the client says yes depends on a stored count as well as on
 * that ad, so script and preferences must be in place before the world is built. Outcomes are read
 * from the SDK's counters, the mute and restore counts, the client's public fields and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "ads_world.h"
#include "engine/core/log.h"
#include "fake_remote_config_service.h"
#include "services/firebase_remote_config_variables.h"

using namespace adstest;
using Velorin::Helper::Firebase::FakeRemoteConfigService;
using Velorin::Helper::Firebase::FirebaseRemoteConfigVariables;

namespace {

// Remote values for a test, as the remote configuration object gives them.
std::function<void(AdsWorld&)> remoteValues(std::map<std::string, std::string> values) {
    // The closure keeps its own copy of the map, because it runs later, inside the AdsWorld
    // constructor and before the first scene loads.
    return [values](AdsWorld& w) {
        auto fake = std::make_unique<FakeRemoteConfigService>();
        // The values go in before the service is moved into the component, which owns it from then
        // on.
        fake->values = values;
        w.world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
            ->addComponent<FirebaseRemoteConfigVariables>(std::move(fake), false, "1.0.0");
    };
}

// An interstitial that loads at once; the count already at `stored`.
AdsWorld::Setup readyAd(int stored = 2) {
    // With 2 already stored, the next ask is the third one, the first that may show an ad. Pass 0
    // to test a fresh installation.
    AdsWorld::Setup s;
    s.script.interstitial.latency = 0.0f;
    s.beforeStart = [stored](AdsWorld& w) { w.prefs.setInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, stored); };
    return s;
}

// The manager is looked up again on each pass and tested for null first, since the node exists
// only once the client has made it. Gives false after 30 s of world time.
bool waitForAd(AdsWorld& w) {
    return w.runUntil([&] { return w.manager() && w.manager()->IsReadyInterstitial(); });
}

}  // namespace

// Both profiles have density 2, so the expected 64 pixels on the phone are 32 dp and the 180 on
// the tablet are 90 dp. The bottom inset is reported apart as the offset and leaves height and
// margin as they were.
TEST(AdsClient, BannerSpaceFollowsTheDeviceAndALoadedBannerOnlyEverRaisesIt) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        float inset;
        float height, margin, offset;
    } cases[] = {
        {"phone, scale 2", phone(), 0.0f, 64.0f, 20.0f, 0.0f},
        {"tablet, scale 2", tablet(), 0.0f, 180.0f, 30.0f, 0.0f},
        {"phone with a bottom inset", phone(), 24.0f, 64.0f, 20.0f, 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld::Setup s;
        s.profile = c.profile;
        s.safeAreaBottom = c.inset;
        // Ten seconds is far longer than the single frame the constructor runs, so no loaded
        // banner can replace the estimate before it is read.
        s.script.banner.latency = 10.0f;  // the estimate first
        AdsWorld w(s);
        GoogleMobileAdsClient* ad = w.client();
        ASSERT_NE(ad, nullptr);
        EXPECT_FLOAT_EQ(ad->bannerHeightInPixels, c.height);
        EXPECT_FLOAT_EQ(ad->bannerMarginPixels, c.margin);
        EXPECT_FLOAT_EQ(ad->safeAreaOffsetPixels, c.offset);
        EXPECT_TRUE(ad->isChangeBannerHeightInPixels);
    }

    // A taller banner than the estimate moves the bars once; a smaller one changes nothing.
    AdsWorld::Setup s;
    s.script.banner.latency = 0.5f;
    // 50 dp at density 2 is 100 pixels, above the phone's estimate of 64, so this load has to
    // raise the height.
    s.script.bannerHeightDp = 50;
    AdsWorld w(s);
    GoogleMobileAdsClient* ad = w.client();
    // Clearing the flag by hand makes the later check meaningful: it can be true again only if the
    // load set it.
    ad->isChangeBannerHeightInPixels = false;  // a scene has moved its bar
    w.run(1.0f);
    EXPECT_FLOAT_EQ(ad->bannerHeightInPixels, 100.0f);
    EXPECT_TRUE(ad->isChangeBannerHeightInPixels);
    ad->isChangeBannerHeightInPixels = false;
    // 20 dp is 40 pixels, below the 100 already reached, so height and flag must both stay. The
    // load count of 2 at the end proves that the second request really went out.
    w.sdk->script().bannerHeightDp = 20;
    w.manager()->RequestBanner();
    w.run(1.0f);
    EXPECT_FLOAT_EQ(ad->bannerHeightInPixels, 100.0f);
    EXPECT_FALSE(ad->isChangeBannerHeightInPixels);
    EXPECT_EQ(w.sdk->counts().bannerLoads, 2);
}

// The count starts at 0 with an ad loaded, so the first two refusals come from the count alone.
// The third and fourth asks succeed and bring the count to 4, and the ask made without an ad
// brings it to 5.
TEST(AdsClient, TheFirstTwoOpportunitiesOfAnInstallationNeverShowAndEveryAskCounts) {
    AdsWorld w(readyAd(0));
    ASSERT_TRUE(waitForAd(w));
    GoogleMobileAdsClient* ad = w.client();
    EXPECT_FALSE(ad->isReadyInterstitial());
    EXPECT_FALSE(ad->isReadyInterstitial());
    EXPECT_EQ(w.storedCount(), 2);
    EXPECT_TRUE(ad->isReadyInterstitial());
    EXPECT_TRUE(ad->isReadyInterstitial());  // not shown: still ready, and counted
    // Saved at once: the file holds the count.
    EXPECT_EQ(engine::PreferenceStore(w.dir / "prefs.json").getInt("prefKeyHowManyCallInterstitial"), 4);

    // Without an ad loaded the third opportunity shows nothing, but still counts.
    w.manager()->LoadInterstitial();  // forgets the ad; the new one arrives with the next poll
    // No frame runs between the load and this ask. Even an ad with zero latency has therefore not
    // been delivered yet.
    EXPECT_FALSE(ad->isReadyInterstitial());
    EXPECT_EQ(w.storedCount(), 5);
}

// The count starts at 7, well past the first two asks, and an ad is loaded, so the refusals can
// come only from the remote switch. A refusal for that reason must not move the count.
TEST(AdsClient, WithInterstitialsSwitchedOffTheCountIsLeftAlone) {
    AdsWorld::Setup s = readyAd(7);
    // The hook from readyAd is saved before it is replaced, and the new one calls it first.
    // Otherwise the stored count of 7 would be lost.
    auto stored = s.beforeStart;
    s.beforeStart = [stored](AdsWorld& w) {
        stored(w);
        remoteValues({{"Interstitial_on", "false"}})(w);
    };
    AdsWorld w(s);
    ASSERT_TRUE(waitForAd(w));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.client()->isReadyInterstitial());
    EXPECT_EQ(w.storedCount(), 7);
}

// Measured from the call, the show comes at 1.5 s, the opening at 1.7 s, the close at 4.7 s, the
// callback with the music at 5.7 s and the next load at 54.7 s. Changing one delay in the script
// shifts the later figures too.
TEST(AdsClient, AShownAdMutesTheMusicAndItsCloseEndsThePhaseAndReloadsAfterTheRetryInterval) {
    AdsWorld::Setup s = readyAd();
    s.script.interstitial.openDelay = 0.2f;
    s.script.interstitial.openSeconds = 3.0f;
    AdsWorld w(s);
    ASSERT_TRUE(waitForAd(w));
    GoogleMobileAdsClient* ad = w.client();
    int callbacks = 0;
    ad->CallBackAction = [&] { ++callbacks; };
    ASSERT_TRUE(ad->isReadyInterstitial());
    ad->callInterstitialAd();
    const double start = w.now();
    auto since = [&] { return w.now() - start; };

    w.run(1.4f);
    EXPECT_EQ(w.sdk->counts().interstitialShows, 0);  // 1.5 s of waiting first
    EXPECT_EQ(w.mutes, 0);
    ASSERT_TRUE(w.runUntil([&] { return w.sdk->counts().interstitialShows == 1; }));
    EXPECT_NEAR(since(), 1.5, 0.05);
    EXPECT_EQ(w.mutes, 1);
    ASSERT_TRUE(w.runUntil([&] { return ad->isOpenAdmob; }));
    // The SDK raised the event on a thread of its own, yet the client's flag is seen here between
    // frames, so the event was handed over on the way.
    EXPECT_NE(w.sdk->lastEventThread(), std::this_thread::get_id());  // delivered off the main thread

    // Closed at 1.5 + 0.2 + 3 s: forgotten, and the callback and music a second later.
    ASSERT_TRUE(w.runUntil([&] { return !w.manager()->interstitialAd; }));
    EXPECT_NEAR(since(), 4.7, 0.05);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(w.restores, 0);
    ASSERT_TRUE(w.runUntil([&] { return callbacks == 1; }));
    EXPECT_NEAR(since(), 5.7, 0.05);
    EXPECT_EQ(w.restores, 1);

    // The next ad is asked for 50 s after the close, not before.
    const int loads = w.sdk->counts().interstitialLoads;
    // The clock stands at about 5.7 s, so 48.8 s more ends near 54.5 s, just short of the reload
    // due at 54.7 s.
    w.run(48.8f, 0.1f);
    EXPECT_EQ(w.sdk->counts().interstitialLoads, loads);
    EXPECT_FALSE(ad->isReadyInterstitial());  // counted, nothing to show
    ASSERT_TRUE(w.runUntil([&] { return w.sdk->counts().interstitialLoads == loads + 1; }, 5.0f));
    EXPECT_NEAR(since(), 4.7 + 50.0, 0.15);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ad->isOpenAdmob);  // a new load starts afresh
}

// In all three cases the first callback is due at 9.5 s, even when presenting fails at once: the
// failure does not cut the time-out short. The late ad opens at 1.5 + 8 = 9.5 s, closes at 11.5 s
// and brings a second callback at 12.5 s.
TEST(AdsClient, AnAdThatDoesNotOpenWithinSevenSecondsEndsThePhaseAndALateOneEndsItAgain) {
    struct Case {
        const char* name;
        bool opens;
        float openDelay;
        int callbacksAtTimeOut, callbacksAtEnd;
    } cases[] = {
        {"never opens", false, 0.0f, 1, 1},
        {"opens after the time-out", true, 8.0f, 1, 2},
        {"fails to present", true, 0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld::Setup s = readyAd();
        s.script.interstitial.opens = c.opens;
        s.script.interstitial.openDelay = c.openDelay;
        s.script.interstitial.openSeconds = 2.0f;
        // The case's name selects the failure, so the text here and in the table must stay equal.
        // The std::string makes this a comparison of characters rather than of pointers.
        s.script.interstitial.failToPresent = std::string(c.name) == "fails to present";
        AdsWorld w(s);
        ASSERT_TRUE(waitForAd(w));
        GoogleMobileAdsClient* ad = w.client();
        int callbacks = 0;
        ad->CallBackAction = [&] { ++callbacks; };
        ASSERT_TRUE(ad->isReadyInterstitial());
        ad->callInterstitialAd();
        const double start = w.now();
        // 1.5 s to the call, 7 s of time-out, 1 s to the callback.
        w.run(9.4f);
        EXPECT_EQ(callbacks, 0);
        ASSERT_TRUE(w.runUntil([&] { return callbacks == c.callbacksAtTimeOut; }, 1.0f));
        EXPECT_NEAR(w.now() - start, 9.5, 0.05);
        EXPECT_EQ(w.restores, 1);
        // Six more seconds reach 15.5 s, past the late ad's second callback at 12.5 s, and would
        // also expose an unwanted extra one in the other cases.
        w.run(6.0f);
        EXPECT_EQ(callbacks, c.callbacksAtEnd);
    }
}

// Each round lets one presentation fail and times the gap until the next load request. The waits
// lengthen from round to round because the client keeps its place in the table between failures.
TEST(AdsClient, FailuresToPresentRetryAfterOneFiveTwentyFortySixtyAndSixtySeconds) {
    AdsWorld::Setup s = readyAd();
    s.script.interstitial.failToPresent = true;
    s.script.interstitial.openDelay = 0.0f;
    AdsWorld w(s);
    ASSERT_TRUE(waitForAd(w));
    GoogleMobileAdsClient* ad = w.client();
    engine::LogCapture log;
    auto failures = [&] {
        // Counts whole lines that equal the text, over everything captured so far, so callers
        // compare with an earlier count instead of expecting 1.
        return std::count(log.lines().begin(), log.lines().end(), "GoogleMobileAdsClient AdmobInterstitialOnAdFailedToLoad");
    };
    for (float wait : {1.0f, 5.0f, 20.0f, 40.0f, 60.0f, 60.0f}) {
        SCOPED_TRACE(wait);
        // The reload asked for in the previous round must have delivered its ad before the next
        // attempt. The load count is read after this, so it already includes that request.
        ASSERT_TRUE(waitForAd(w));
        const auto failed = failures();
        const int loads = w.sdk->counts().interstitialLoads;
        // No ask through isReadyInterstitial comes first: the call alone starts the attempt.
        ad->callInterstitialAd();
        ASSERT_TRUE(w.runUntil([&] { return failures() == failed + 1; }, 5.0f, 0.05f));
        const double failedAt = w.now();
        ASSERT_TRUE(w.runUntil([&] { return w.sdk->counts().interstitialLoads == loads + 1; }, 70.0f, 0.05f));
        // Both moments are found with 0.05 s frames, so the tolerance leaves room for two of them.
        EXPECT_NEAR(w.now() - failedAt, wait, 0.11);
    }
    // Six failures leave the index at 5, and the last two waits are equal.
    EXPECT_EQ(ad->delayedCallTimeTableIndex, 5);
}

// The run of 120 s outlasts both the longest retry wait of 60 s and the 50 s after a close. A load
// count still at 1 therefore means that a failed load, unlike a failed presentation, schedules no
// retry.
TEST(AdsClient, ALoadThatFailsLeavesTheClientIdleWithNoAd) {
    AdsWorld::Setup s;
    s.script.interstitial.fills = {false};
    AdsWorld w(s);
    engine::LogCapture log;
    w.run(120.0f, 0.1f);
    EXPECT_EQ(w.sdk->counts().interstitialLoads, 1);
    EXPECT_FALSE(w.manager()->IsReadyInterstitial());
    EXPECT_TRUE(log.contains("interstitial ad failed to load an ad with error : No fill"));
}

// Calls the manager's handlers directly from a second thread, the way an SDK would. They only
// raise flags there; the client hears of the events when frames run on the main thread. Two
// openings before the next frame collapse into one, as a flag can be raised only once.
TEST(AdsClient, EventsFromAnotherThreadReachTheClientOnceOnTheMainThread) {
    AdsWorld w(readyAd());
    ASSERT_TRUE(waitForAd(w));
    GoogleMobileAdsManager* m = w.manager();
    GoogleMobileAdsClient* ad = w.client();

    struct Line {
        std::string text;
        std::thread::id thread;
    };
    // The sink runs on both threads, so the vector needs the lock. The sink also holds these
    // locals by reference and must be removed before they go out of scope.
    std::mutex mutex;
    std::vector<Line> lines;
    engine::Log::setSink([&](engine::LogLevel, const std::string& text) {
        std::lock_guard lock(mutex);
        lines.push_back({text, std::this_thread::get_id()});
    });
    // Reads the lines without the lock, so call it only after the other thread is joined and the
    // sink removed. When several lines match, the thread reported is that of the last.
    auto count = [&](const std::string& text, std::thread::id* on = nullptr) {
        int n = 0;
        for (const Line& l : lines)
            if (l.text == text) {
                ++n;
                if (on) *on = l.thread;
            }
        return n;
    };

    std::thread sdkThread([m] {
        m->InterstitialHandleOnAdOpening();
        m->InterstitialHandleOnAdOpening();
        m->InterstitialHandleOnAdClosed();
    });
    // Taken before the join, because a joined std::thread no longer gives the id it ran under.
    const std::thread::id sdkId = sdkThread.get_id();
    sdkThread.join();
    // Nothing has reached the client, and the ad is still held, until the main thread runs.
    EXPECT_FALSE(ad->isOpenAdmob);
    EXPECT_NE(m->interstitialAd, nullptr);
    EXPECT_TRUE(m->InterstitialHandleOnAdClosedOnMainThreadFlag);

    w.frame();
    w.frame();
    engine::Log::setSink({});
    EXPECT_TRUE(ad->isOpenAdmob);
    EXPECT_EQ(m->interstitialAd, nullptr);
    EXPECT_FALSE(m->InterstitialHandleOnAdOpeningOnMainThreadFlag);
    EXPECT_FALSE(m->InterstitialHandleOnAdClosedOnMainThreadFlag);
    std::thread::id handlerThread, clientThread;
    EXPECT_EQ(count("GoogleMobileAdsManager InterstitialHandleOnAdClosed event received", &handlerThread), 1);
    EXPECT_EQ(handlerThread, sdkId);
    EXPECT_EQ(count("GoogleMobileAdsClient AdmobInterstitialOnAdOpening", &clientThread), 1);
    EXPECT_EQ(clientThread, std::this_thread::get_id());
    // The id variable is reused and is written only on a match, so the count of 1 also shows that
    // the thread checked next is not left over from the opening.
    EXPECT_EQ(count("GoogleMobileAdsClient AdmobInterstitialOnAdClosed", &clientThread), 1);
    EXPECT_EQ(clientThread, std::this_thread::get_id());
    // The logged text announces a load in 50 seconds; one close must schedule just one.
    EXPECT_EQ(count("50秒後に読み込み"), 1);
}
