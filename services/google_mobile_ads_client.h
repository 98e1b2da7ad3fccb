// The advertising object the scenes talk to (object "GoogleMobileAdsClient", made at start-up
// and kept for the run): the banner's space at the bottom of the screen, whether an
// interstitial may show now (a persisted count of opportunities: never the first two), the
// show / time-out / end sequence with the music muted and restored, and the reload after a
// close or a failure. It makes the manager that holds the SDK's ads when it starts.
//
//   if (auto* ad = GoogleMobileAdsClient::Instance(); ad && ad->isReadyInterstitial()) {
//       ad->CallBackAction = [this] { EndAdCallBack(); };
//       ad->callInterstitialAd();   // CallBackAction runs once the ad has ended
//   }
#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ad_spaces.h"

namespace engine {
class PreferenceStore;
}

namespace Velorin::Helper::Ads {

class GoogleMobileAdsManager;

class GoogleMobileAdsClient : public engine::Component, public BannerSpace, public InterstitialSpace {
public:
    static constexpr const char* kObjectName = "GoogleMobileAdsClient";
    static constexpr const char* kManagerName = "GoogleMobileAdsManager";
    static constexpr std::string_view prefKeyHowManyCallInterstitial = "prefKeyHowManyCallInterstitial";

    static constexpr float kFirstLoadWait = 1.0f;   // real seconds after the manager is made
    static constexpr float kShowDelay = 1.5f;       // real seconds before the ad is called
    static constexpr float kTimeOut = 7.0f;         // game seconds for the ad to open
    static constexpr float kEndDelay = 1.0f;        // real seconds from the end to the callback
    static constexpr float kPhoneBannerDp = 32.0f, kTabletBannerDp = 90.0f;
    static constexpr float kPhoneMarginDp = 10.0f, kTabletMarginDp = 15.0f;

    struct Environment {
        engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
        std::function<void()> muteMusic;
        std::function<void()> restoreMusic;
        std::function<std::pair<int, int>()> screenSize;  // pixels; none: the device profile's
        std::function<float()> safeAreaBottom;            // pixels; none: no inset
    };

    GoogleMobileAdsClient();
    explicit GoogleMobileAdsClient(Environment env);
    ~GoogleMobileAdsClient() override;

    static GoogleMobileAdsClient* Instance();

    // --- state, as the scenes and tests read it -------------------------------------------
    bool isOpenAdmob = false;
    int delayedCallTimeTableIndex = 0;
    std::array<float, 5> delayedCallTimeTable{1.0f, 5.0f, 20.0f, 40.0f, 60.0f};

    // --- the interstitial -----------------------------------------------------------------
    // Counts an opportunity (unless interstitials are off) and says whether one may show.
    bool isReadyInterstitial() override;
    void callInterstitialAd() override;
    void EndAd();
    void loadInterstitialAd(float waitTime);
    void WaitTimeOut(float waitTime);
    void ShowBanner();
    void HideBanner();

    // The manager's notifications, on the main thread.
    void AdmobInterstitialOnAdOpening();
    void AdmobInterstitialOnAdFailedToLoad();
    void AdmobInterstitialOnAdClosed();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    GoogleMobileAdsManager* manager() const;
    engine::PreferenceStore& prefs() const;
    void computeBannerGeometry();

    static engine::Ref<GoogleMobileAdsClient> instance_;
    Environment env_;
    bool duplicate_ = false;
};

}  // namespace Velorin::Helper::Ads
