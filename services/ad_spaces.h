// What the scenes ask of the advertising client, beside its own fields: the banner's space
// at the bottom of the screen, and an interstitial shown between scenes. The client
// component (object "GoogleMobileAdsClient") carries both; a scene without one keeps its
// layout and waits its own time. The rewarded video is a third object,
// "RewardVideoAdManager", whose two flags the miles screen polls; without one no reward is
// offered.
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
//
//   if (auto* video = findRewardVideoSpace(*world()); video && video->IsLoaded()) video->Show();
//   every 0.3 s: if (video->OnClosed) { if (video->IsRewarded) grant(); video->ResetFlag(); }
#pragma once
#include <atomic>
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

struct RewardVideoSpace {
    virtual ~RewardVideoSpace() = default;
    // A video is held and may be shown now.
    virtual bool IsLoaded() const = 0;
    // Clears both flags and loads a new video (nothing when rewarded videos are off).
    virtual void Request() = 0;
    // Shows the held video; nothing when none is loaded.
    virtual void Show() = 0;
    virtual void ResetFlag() {
        OnClosed = false;
        IsRewarded = false;
    }
    // Set by the ad service, possibly from its own thread; read on the main thread.
    std::atomic<bool> OnClosed{false};    // the video has been closed
    std::atomic<bool> IsRewarded{false};  // the user earned the reward
};

// The faces of the object "GoogleMobileAdsClient"; none without one.
BannerSpace* findBannerSpace(const engine::World& world);
InterstitialSpace* findInterstitialSpace(const engine::World& world);
// The face of the object "RewardVideoAdManager"; none without one.
RewardVideoSpace* findRewardVideoSpace(const engine::World& world);

// When the banner's geometry has changed: puts the bar (anchored to the bottom of the
// canvas) above banner, margin and safe-area inset, logs the new place, clears the flag and
// answers true. Nothing before the canvas knows its screen.
bool adjustBottomBar(BannerSpace& banner, const engine::RectTransform& canvasRect, engine::RectTransform& bottom);

}  // namespace Velorin::Helper::Ads
