// What the scenes ask of the advertising client, beside its own fields: the banner's space
// at the bottom of the screen, and an interstitial shown between scenes. The client
// component (object "GoogleMobileAdsClient") carries both; a scene without one keeps its
// layout and waits its own time.
//
//   if (auto* ad = findInterstitialSpace(*world()); ad && ad->isReadyInterstitial()) {
//       ad->CallBackAction = [this] { EndAdCallBack(); };
//       ad->callInterstitialAd();
//   }
//
// The bottom bar of a scene (title, creation, play) stays above the banner: find the space
// once, ask for an adjustment when the scene starts, and adjust every frame (it does nothing
// until the banner's geometry changes):
//
//   start():  if ((banner = findBannerSpace(*world()))) banner->isChangeBannerHeightInPixels = true;
//   update(): if (banner) adjustBottomBar(*banner, *canvasRect, *Bottom);
#pragma once
#include <functional>

namespace engine {
class RectTransform;
class World;
}  // namespace engine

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

// The faces of the object "GoogleMobileAdsClient"; none without one.
BannerSpace* findBannerSpace(const engine::World& world);
InterstitialSpace* findInterstitialSpace(const engine::World& world);

// When the banner's geometry has changed: puts the bar (anchored to the bottom of the
// canvas) above banner, margin and safe-area inset, logs the new place, clears the flag and
// answers true. Nothing before the canvas knows its screen.
bool adjustBottomBar(BannerSpace& banner, const engine::RectTransform& canvasRect, engine::RectTransform& bottom);

}  // namespace Velorin::Helper::Ads
