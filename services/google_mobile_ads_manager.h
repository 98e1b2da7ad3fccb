// The owner of the SDK's banner and interstitial (object "GoogleMobileAdsManager", made by
// the client and kept for the run): it requests the banner at the bottom of the screen,
// loads and shows interstitials, and hands the SDK's events to the main thread. The event
// handlers may run on any thread: they only log, mark the ad to be forgotten and raise a
// flag; once per frame the manager forgets marked ads and tells the client of each raised
// flag, in the order opened, failed, closed.
//
//   auto* m = node->addComponent<GoogleMobileAdsManager>(sdk, settings);
//   m->LoadInterstitial();
//   if (m->IsReadyInterstitial()) m->ShowInterstitial();
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "services/ads_options.h"
#include "services/main_thread_queue.h"
#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

class GoogleMobileAdsManager : public engine::Component {
public:
    GoogleMobileAdsManager(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings,
                           std::function<std::pair<int, int>()> screenSize = {});
    ~GoogleMobileAdsManager() override;

    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::atomic<bool> InterstitialHandleOnAdOpeningOnMainThreadFlag{false};
    std::atomic<bool> InterstitialHandleOnAdFailedToLoadOnMainThreadFlag{false};
    std::atomic<bool> InterstitialHandleOnAdClosedOnMainThreadFlag{false};

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    bool IsReadyInterstitial() const;
    bool ShowInterstitial();

    // The SDK's interstitial events; any thread.
    void InterstitialHandleOnAdFailedToLoad(const AdError& error);
    void InterstitialHandleOnAdOpening();
    void InterstitialHandleOnAdClosed();

    MobileAdsSdk* sdk() const { return sdk_.get(); }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void storeInterstitial(std::unique_ptr<InterstitialAd> ad, const std::string& unitId);
    void destroyInterstitial();
    void onBannerLoaded();

    std::shared_ptr<MobileAdsSdk> sdk_;
    AdsSettings settings_;
    std::function<std::pair<int, int>()> screenSize_;
    // Completions and forgets from any thread; shared so that a late completion finds it
    // gone instead of finding a destroyed manager.
    std::shared_ptr<MainThreadQueue> inbox_ = std::make_shared<MainThreadQueue>();
};

}  // namespace Velorin::Helper::Ads
