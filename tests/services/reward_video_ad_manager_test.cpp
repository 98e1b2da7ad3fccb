/*
 * Checks that a rewarded video pays once per load, that a remote switch keeps it from loading, and
 * that a newer request replaces an older one. Each test scripts the simulated SDK, lets the
 * world's frames deliver its answers, then reads the manager's state. OnClosed and IsRewarded are
 * shared: the manager raises them, and the polling helper reads and resets them.
 */
#include "services/reward_video_ad_manager.h"

#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/core/log.h"
#include "fake_remote_config_service.h"
#include "services/firebase_remote_config_variables.h"

using namespace adstest;

namespace {

// What the miles screen does with the flags: look every 0.3 s, pay once the video has
// closed with a reward, clear the flags. Gives the number of payments.
int pollLikeTheMilesScreen(AdsWorld& w, float seconds) {
    RewardVideoAdManager* rv = w.rewarded();
    int paid = 0;
    double next = w.now() + 0.3;
    const double end = w.now() + seconds;
    while (w.now() < end) {
        w.frame();
        if (w.now() < next) continue;
        // Steps from the last deadline and not from the present time, so a look taken late at 0.31
        // s is still followed by one due at 0.6 s.
        next += 0.3;
        if (!rv->OnClosed) continue;
        // A close without a reward is cleared as well but adds nothing. The reset after the count
        // keeps the next look from paying again.
        if (rv->IsRewarded) ++paid;
        rv->ResetFlag();
    }
    return paid;
}

}  // namespace

TEST(RewardVideoAdManager, ALoadedVideoPaysOnceAndIsThenUsedUp) {
    struct Case {
        const char* name;
        bool earnsReward;
        bool failToPresent;
        int paid;
    } cases[] = {
        {"watched to the end", true, false, 1},
        {"closed before the reward", false, false, 0},
        {"could not be shown", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld::Setup s;
        s.script.rewarded.earnsReward = c.earnsReward;
        // earnsReward stays true in the failing case, so its 0 payments come from the failed
        // presentation and not from a missing reward.
        s.script.rewarded.failToPresent = c.failToPresent;
        AdsWorld w(s);
        RewardVideoAdManager* rv = w.rewarded();
        ASSERT_NE(rv, nullptr);
        EXPECT_FALSE(rv->IsLoaded());
        engine::LogCapture log;
        rv->Show();  // nothing to show yet
        EXPECT_TRUE(log.contains("RewardVideoAdManager 広告の準備ができていないので終了"));
        EXPECT_EQ(w.sdk->counts().rewardedShows, 0);

        rv->Request();
        ASSERT_TRUE(w.runUntil([&] { return rv->IsLoaded(); }, 2.0f));
        rv->Show();
        EXPECT_FALSE(rv->IsLoaded());
        EXPECT_EQ(pollLikeTheMilesScreen(w, 6.0f), c.paid);
        EXPECT_FALSE(rv->OnClosed);  // the screen cleared them
        EXPECT_FALSE(rv->IsRewarded);

        // The same video again: not loaded, nothing shown, nothing paid.
        rv->Show();
        EXPECT_EQ(pollLikeTheMilesScreen(w, 6.0f), 0);
        // Still the 1 from the first Show(), which is counted even when the video could not be
        // presented.
        EXPECT_EQ(w.sdk->counts().rewardedShows, 1);
    }
}

TEST(RewardVideoAdManager, SwitchedOffRemotelyItNeitherLoadsNorSaysLoaded) {
    AdsWorld::Setup s;
    s.beforeStart = [](AdsWorld& w) {
        auto fake = std::make_unique<Velorin::Helper::Firebase::FakeRemoteConfigService>();
        fake->values = {{"RewardVideo_on", "false"}};
        w.world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
            ->addComponent<Velorin::Helper::Firebase::FirebaseRemoteConfigVariables>(std::move(fake), false, "1.0.0");
    };
    AdsWorld w(s);
    w.rewarded()->Request();
    w.run(2.0f);
    EXPECT_EQ(w.sdk->counts().rewardedLoads, 0);
    EXPECT_FALSE(w.rewarded()->IsLoaded());
}

TEST(RewardVideoAdManager, ARequestClearsTheFlagsAndOnlyTheLatestRequestIsKept) {
    AdsWorld w;
    RewardVideoAdManager* rv = w.rewarded();
    rv->OnClosed = true;
    rv->IsRewarded = true;
    rv->Request();
    EXPECT_FALSE(rv->OnClosed);
    EXPECT_FALSE(rv->IsRewarded);
    // Set between the two requests, so the shorter wait applies to the second alone.
    w.sdk->script().rewarded.latency = 0.2f;
    rv->Request();  // answered before the first one
    engine::LogCapture log;
    w.run(1.0f);
    EXPECT_TRUE(rv->IsLoaded());
    int loaded = 0;
    // rfind from position 0 matches only at the start of a line, and each match adds 1.
    for (const auto& line : log.lines()) loaded += line.rfind("Rewarded ad loaded with response : simulated rewarded 2", 0) == 0;
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(log.contains("simulated rewarded 1"));
}
