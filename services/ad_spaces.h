// What the scenes ask of the advertising client, beside its own fields: the banner's space
// at the bottom of the screen, and an interstitial shown between scenes. The client
// component (object "GoogleMobileAdsClient") carries both; a scene without one keeps its
// layout and waits its own time.
//
//   if (auto* ad = findInterstitial(world); ad && ad->isReadyInterstitial()) {
//       ad->CallBackAction = [this] { EndAdCallBack(); };
//       ad->callInterstitialAd();
//   }
#pragma once
#include <functional>

namespace Velorin::Helper::Ads {

struct BannerSpace {
    virtual ~BannerSpace() = default;
    bool isChangeBannerHeightInPixels = false;
    float bannerHeightInPixels = 0.0f;
    float bannerMarginPixels = 0.0f;
    float safeAreaOffsetPixels = 0.0f;
};

struct InterstitialSpace {
    virtual ~InterstitialSpace() = default;
    // Whether one may show now; asking counts as an opportunity.
    virtual bool isReadyInterstitial() = 0;
    // Shows the advertisement; CallBackAction runs once it has closed, failed or timed out.
    virtual void callInterstitialAd() = 0;
    std::function<void()> CallBackAction;
};

}  // namespace Velorin::Helper::Ads
