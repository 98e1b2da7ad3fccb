/*
 * Runs the ads client and managers over interchangeable SDK backends: one that has no ads, one
 * that shows the game's own layouts, and a simulated one. A setup chooses the backend and what
 * happens before the start; the test then steps time and watches callbacks, flags and the nodes on
 * the ad canvases. Timed waits are placed on either side of each expected event, so changing a
 * duration in the ads means adjusting the waits here.
 */
#include <gtest/gtest.h>

#include "ads_world.h"
#include "content/ui/house_ad_art.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/house_ad_view.h"
#include "services/house_ads_sdk.h"
#include "services/none_ads_sdk.h"

using namespace adstest;

namespace {

// Passing false leaves the ad layouts unregistered, which gives the house backend nothing to build
// an ad from.
AdsWorld::Setup house(bool withContent = true) {
    AdsWorld::Setup s;
    s.makeSdk = [](engine::World& w) { return std::make_shared<HouseAdsSdk>(w); };
    if (withContent) s.beforeStart = [](AdsWorld& w) { Velorin::Kivuto::registerHouseAdTemplates(w.world); };
    return s;
}

// Finds an ad's layout under its canvas on the persistent root. Null means the canvas is absent,
// the layout is absent, or it is already marked for destruction, so an ad that is closing counts
// as gone.
engine::Node* onScreen(AdsWorld& w, const char* canvas, const char* layout) {
    engine::Node* c = w.world.persistentRoot().find(canvas);
    engine::Node* n = c ? c->find(layout) : nullptr;
    return n && !n->destroyPending() ? n : nullptr;
}

}  // namespace

TEST(AdsBackends, NoneNeverLoadsAnythingAndEveryPathOfNoAdRuns) {
    AdsWorld::Setup s;
    s.makeSdk = [](engine::World&) { return std::make_shared<NoneAdsSdk>(); };
    s.beforeStart = [](AdsWorld& w) { w.prefs.setInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, 9); };
    AdsWorld w(s);
    const float estimate = w.client()->bannerHeightInPixels;
    w.rewarded()->Request();
    w.run(5.0f);
    EXPECT_FALSE(w.client()->isReadyInterstitial());
    EXPECT_FALSE(w.rewarded()->IsLoaded());
    EXPECT_FLOAT_EQ(w.client()->bannerHeightInPixels, estimate);  // the space stays reserved

    // Asked to show anyway, the phase still ends by its time-out.
    int callbacks = 0;
    w.client()->CallBackAction = [&] { ++callbacks; };
    w.client()->callInterstitialAd();
    // Steps of 0.05 s cover the long wait in about 192 frames. The callback count is then exactly
    // 1, so the time-out fires but does not repeat, and the mute is matched by one restore.
    w.run(9.6f, 0.05f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(w.mutes, 1);
    EXPECT_EQ(w.restores, 1);
}

TEST(AdsBackends, HouseInterstitialIsOurCardThatTheCloseButtonOrTimeCloses) {
    for (bool tapClose : {true, false}) {
        SCOPED_TRACE(tapClose ? "closed by its button" : "closed by itself");
        AdsWorld::Setup s = house();
        // The init-capture copies the earlier hook before the assignment replaces it, so both run:
        // first the layouts are registered, then the call counter is set.
        s.beforeStart = [inner = s.beforeStart](AdsWorld& w) {
            inner(w);
            w.prefs.setInt(GoogleMobileAdsClient::prefKeyHowManyCallInterstitial, 2);
        };
        AdsWorld w(s);
        ASSERT_TRUE(w.runUntil([&] { return w.manager()->IsReadyInterstitial(); }, 3.0f));
        GoogleMobileAdsClient* ad = w.client();
        int callbacks = 0;
        ad->CallBackAction = [&] { ++callbacks; };
        ASSERT_TRUE(ad->isReadyInterstitial());
        ad->callInterstitialAd();
        w.run(1.6f);
        engine::Node* card = onScreen(w, HouseAdsSdk::kScreenCanvas, HouseAdsSdk::kInterstitialTemplate);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->find("Card/Train/Body"), nullptr);
        ASSERT_NE(card->find("Card/Title"), nullptr);
        EXPECT_TRUE(ad->isOpenAdmob);
        // The card is now about 3.6 s past the call and must still be open. The button closes it
        // here; without a press, 6.5 s more takes it to about 10.1 s, by which time it has to
        // close itself.
        w.run(2.0f);
        EXPECT_NE(onScreen(w, HouseAdsSdk::kScreenCanvas, HouseAdsSdk::kInterstitialTemplate), nullptr);
        if (tapClose) card->find("Close")->getComponent<engine::Button>()->press();
        else w.run(6.5f);
        w.frame();
        EXPECT_EQ(onScreen(w, HouseAdsSdk::kScreenCanvas, HouseAdsSdk::kInterstitialTemplate), nullptr);
        // The callback and the restored sound are checked after a further wait, not at the moment
        // the card disappears.
        w.run(1.1f);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(w.restores, 1);
        EXPECT_EQ(w.manager()->interstitialAd, nullptr);
    }
}

TEST(AdsBackends, HouseFilmEarnsTheRewardOnceAtItsEndAndClosesByItself) {
    AdsWorld w(house());
    RewardVideoAdManager* rv = w.rewarded();
    rv->Request();
    ASSERT_TRUE(w.runUntil([&] { return rv->IsLoaded(); }, 1.0f));
    rv->Show();
    w.frame();
    engine::Node* film = onScreen(w, HouseAdsSdk::kScreenCanvas, HouseAdsSdk::kRewardedTemplate);
    ASSERT_NE(film, nullptr);
    auto* train = film->find("Film/Train")->getComponent<engine::RectTransform>();
    const float startX = train->anchoredPosition.x;
    // The film is sampled at about 3.0, 6.2 and 8.8 s: no reward yet, then reward and star but
    // still open, then closed. The reward thus has to come before the closing.
    w.run(3.0f);
    EXPECT_GT(train->anchoredPosition.x, startX);  // the train rolls in
    EXPECT_FALSE(rv->IsRewarded);
    EXPECT_FALSE(film->find("Star")->activeSelf());
    w.run(3.2f);
    EXPECT_TRUE(rv->IsRewarded);
    EXPECT_TRUE(film->find("Star")->activeSelf());
    EXPECT_FALSE(rv->OnClosed);
    w.run(2.6f);
    EXPECT_TRUE(rv->OnClosed);
    EXPECT_EQ(onScreen(w, HouseAdsSdk::kScreenCanvas, HouseAdsSdk::kRewardedTemplate), nullptr);
    // Clears the flags of the first showing, so if they stay false after 9 s, longer than the
    // whole film took, the second Show() played nothing.
    rv->ResetFlag();
    rv->Show();  // used up
    w.run(9.0f);
    EXPECT_FALSE(rv->IsRewarded);
    EXPECT_FALSE(rv->OnClosed);
}

TEST(AdsBackends, HouseBannerIsAStripAsTallAsTheBannerItReports) {
    AdsWorld w(house());
    w.run(0.5f);
    engine::Node* strip = onScreen(w, HouseAdsSdk::kBannerCanvas, HouseAdsSdk::kBannerTemplate);
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(w.manager()->bannerView->heightInPixels(), 64.0f);
    auto* canvas = strip->parent()->getComponent<engine::Canvas>();
    // A different screen size changes the canvas's layout, yet the strip must still measure the 64
    // pixels that the banner reports.
    canvas->setScreenSize({1334, 750});
    w.frame();
    EXPECT_NEAR(strip->getComponent<engine::RectTransform>()->computeScreenRect().size.y, 64.0f, 0.01f);
    w.client()->HideBanner();
    EXPECT_FALSE(strip->activeSelf());
    w.client()->ShowBanner();
    EXPECT_TRUE(strip->activeSelf());
}

TEST(AdsBackends, HouseWithoutItsLayoutsHasNoFill) {
    AdsWorld w(house(false));
    engine::LogCapture log;
    w.rewarded()->Request();
    w.run(3.0f);
    EXPECT_FALSE(w.manager()->IsReadyInterstitial());
    EXPECT_FALSE(w.rewarded()->IsLoaded());
    EXPECT_TRUE(log.contains(std::string("interstitial ad failed to load an ad with error : ") + HouseAdsSdk::kNoContent));
}

// The house and simulated backends answer the banner sizes of a real SDK on the device the
// run pretends to be; the none backend has no banner at all.
TEST(AdsBackends, HouseAndSimulatedReportTheDevicesBannerSizes) {
    // The device profile is static state shared with other tests; the destructor puts the default
    // back even when this test leaves early.
    struct Restore {
        ~Restore() { PlatformUtility::setProfile({}); }
    } restore;
    struct Case {
        const char* name;
        DeviceProfile profile;
        int adaptiveDp, fullWidthDp;
    } cases[] = {
        {"phone", phone(), 32, 50},
        {"tablet", tablet(), 90, 90},
    };
    for (const Case& c : cases) {
        // Set before the backends are built, so they see the chosen device from their construction
        // on.
        PlatformUtility::setProfile(c.profile);
        engine::World world;
        HouseAdsSdk houseSdk(world);
        SimulatedAdsSdk simulated;
        NoneAdsSdk none;
        const MobileAdsSdk* backends[] = {&houseSdk, &simulated};
        for (const MobileAdsSdk* sdk : backends) {
            SCOPED_TRACE(std::string(c.name) + ", " + sdk->backendName());
            const AdSize adaptive = sdk->landscapeAnchoredAdaptiveBannerSize(600);
            // The width asked for comes back unchanged and only the height depends on the device:
            // 600 wide gives 32 on the phone and 90 on the tablet.
            EXPECT_EQ(adaptive.width, 600);
            EXPECT_EQ(adaptive.height, c.adaptiveDp);
            const AdSize full = sdk->fullWidthBannerSize();
            EXPECT_EQ(full.width, AdSize::kFullWidth);
            EXPECT_EQ(full.height, c.fullWidthDp);
        }
        EXPECT_EQ(none.landscapeAnchoredAdaptiveBannerSize(600).height, 0) << c.name;
        EXPECT_EQ(none.fullWidthBannerSize().height, 0) << c.name;
    }
}
