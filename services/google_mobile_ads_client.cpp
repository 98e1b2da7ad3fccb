/*
 * Runs the interstitial cycle around a separate manager node: load, count requests, show, end,
 * load again. Callers ask isReadyInterstitial, then callInterstitialAd; the manager reports back
 * through the AdmobInterstitial... methods. Both a closed ad and one that does not open in time
 * lead to EndAd, which restores the music and runs CallBackAction. isOpenAdmob links these paths:
 * opening sets it, the timeout tests it and the next load clears it.
 */
#include "services/google_mobile_ads_client.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "services/ads_remote_values.h"
#include "services/google_mobile_ads_manager.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {

using Velorin::Kivuto::PlatformUtility;

engine::Ref<GoogleMobileAdsClient> GoogleMobileAdsClient::instance_;

GoogleMobileAdsClient::GoogleMobileAdsClient() : GoogleMobileAdsClient(Environment{}) {}

GoogleMobileAdsClient::GoogleMobileAdsClient(Environment env) : env_(std::move(env)) {
    isChangeBannerHeightInPixels = true;
}

GoogleMobileAdsClient::~GoogleMobileAdsClient() = default;

GoogleMobileAdsClient* GoogleMobileAdsClient::Instance() { return instance_.get(); }

// An injected store takes precedence over the shared one.
engine::PreferenceStore& GoogleMobileAdsClient::prefs() const {
    return env_.prefs ? *env_.prefs : engine::PreferenceStore::shared();
}

// Looked up by name on each call instead of cached, so null is a normal answer that callers must
// handle.
GoogleMobileAdsManager* GoogleMobileAdsClient::manager() const {
    engine::Node* n = world()->findNode(kManagerName);
    return n ? n->getComponent<GoogleMobileAdsManager>() : nullptr;
}

// --- creation ---------------------------------------------------------------------------

void GoogleMobileAdsClient::awake() {
    if (GoogleMobileAdsClient* existing = instance_.get(); existing && existing != this) {
        // start tests this flag, so a copy being destroyed does not create a manager.
        duplicate_ = true;
        node()->destroy();
        return;
    }
    instance_ = this;
    world()->dontDestroyOnLoad(node());
    computeBannerGeometry();
}

// Sizes in dp are multiplied by the screen scale to give pixels: 50 dp at scale 3 is 150.
void GoogleMobileAdsClient::computeBannerGeometry() {
    const float s = PlatformUtility::ScreenScale();
    const bool tablet = PlatformUtility::IsTablet();
    bannerHeightInPixels = s * (tablet ? kTabletBannerDp : kPhoneBannerDp);
    bannerMarginPixels = s * (tablet ? kTabletMarginDp : kPhoneMarginDp);
    const float inset = env_.safeAreaBottom ? env_.safeAreaBottom() : 0.0f;
    // A zero or negative inset leaves the existing offset unchanged.
    if (inset > 0.0f) safeAreaOffsetPixels = inset;

    const auto& profile = PlatformUtility::profile();
    const auto [w, h] = env_.screenSize ? env_.screenSize() : std::pair{profile.screenWidth, profile.screenHeight};
    std::ostringstream info;
    info << "■ Display Info\n"
         << "Screensize: " << w << "," << h << "\n"
         << "SafeArea: (x:0.00, y:" << safeAreaOffsetPixels << ", width:" << w << ", height:" << h - safeAreaOffsetPixels
         << ")\n"
         << "ScreenScale: " << s << "\n"
         << "DefaultBannerHeightInPixels: " << bannerHeightInPixels << "\n"
         << "bannerMarginPixels: " << bannerMarginPixels << "\n"
         << "safeAreaOffsetPixels: " << safeAreaOffsetPixels << "\n";
    engine::Log::info(info.str());
}

void GoogleMobileAdsClient::start() {
    // An existing manager node means the first load was already arranged, so nothing is started
    // twice.
    if (duplicate_ || world()->findNode(kManagerName)) return;
    engine::Node* m = world()->templates().instantiate(kManagerName, &world()->persistentRoot());
    if (!m) {
        engine::Log::warning("GoogleMobileAdsClient: no template \"", kManagerName, "\"");
        return;
    }
    // manager() finds the node by this exact name.
    m->setName(kManagerName);
    m->setLocalPosition({0, 0, 0});
    loadInterstitialAd(kFirstLoadWait);
}

void GoogleMobileAdsClient::onDestroy() {
    // A duplicate must not clear the reference to the surviving copy.
    if (instance_.get() == this) instance_.reset();
}

// --- the interstitial ---------------------------------------------------------------------

bool GoogleMobileAdsClient::isReadyInterstitial() {
    if (!remote::interstitialOn()) return false;
    engine::PreferenceStore& store = prefs();
    const std::int32_t stored = store.getInt(prefKeyHowManyCallInterstitial, 0);
    // A count at the top of its range stays there rather than wrapping to negative.
    const std::int32_t count = stored == std::numeric_limits<std::int32_t>::max() ? stored : stored + 1;
    store.setInt(prefKeyHowManyCallInterstitial, count);
    // Saved at once, so the count survives the app being closed.
    store.save();
    engine::Log::info("GoogleMobileAdsClient howManyCallInterstitial:", count);
    if (count < remote::interstitialStartCount()) return false;
    GoogleMobileAdsManager* m = manager();
    return m && m->IsReadyInterstitial();
}

void GoogleMobileAdsClient::callInterstitialAd() {
    world()->scheduler().delayedCall(
        kShowDelay,
        [this] {
            // Started before the manager is looked up, so that with no manager the timeout still
            // reaches EndAd and the caller's callback still runs.
            WaitTimeOut(kTimeOut);
            engine::Log::info("GoogleMobileAdsClient 広告を呼び出し");
            if (GoogleMobileAdsManager* m = manager()) {
                // Muted only when an ad is about to be requested; EndAd restores it.
                if (env_.muteMusic) env_.muteMusic();
                m->ShowInterstitial();
            } else {
                engine::Log::info("GoogleMobileAdsClient 広告マネージャーがいないのでスキップ");
            }
        },
        {.realTime = true, .owner = this});
}

void GoogleMobileAdsClient::WaitTimeOut(float waitTime) {
    world()->scheduler().delayedCall(
        waitTime,
        [this] {
            // The ad did open, so its closing will call EndAd instead.
            if (isOpenAdmob) return;
            engine::Log::info("GoogleMobileAdsClient WaitTimeOut");
            EndAd();
        },
        {.owner = this});
}

void GoogleMobileAdsClient::EndAd() {
    engine::Log::info("GoogleMobileAdsClient EndAd");
    world()->scheduler().delayedCall(
        kEndDelay,
        [this] {
            if (env_.restoreMusic) env_.restoreMusic();
            // A copy: the callback may set another one.
            if (std::function<void()> callback = CallBackAction) callback();
        },
        {.realTime = true, .owner = this});
}

void GoogleMobileAdsClient::loadInterstitialAd(float waitTime) {
    world()->scheduler().delayedCall(
        std::max(0.0f, waitTime),
        [this] {
            // Cleared when the load starts, not when it is scheduled, so the flag keeps describing
            // the previous ad during the wait.
            isOpenAdmob = false;
            if (GoogleMobileAdsManager* m = manager()) m->LoadInterstitial();
            else engine::Log::info("GoogleMobileAdsClient 広告マネージャーがいないのでスキップ");
        },
        {.realTime = true, .owner = this});
}

void GoogleMobileAdsClient::ShowBanner() {
    if (GoogleMobileAdsManager* m = manager()) m->ShowBanner();
}

void GoogleMobileAdsClient::HideBanner() {
    if (GoogleMobileAdsManager* m = manager()) m->HideBanner();
}

// --- the manager's notifications -----------------------------------------------------------

void GoogleMobileAdsClient::AdmobInterstitialOnAdOpening() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdOpening");
    isOpenAdmob = true;
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdFailedToLoad() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdFailedToLoad");
    const int last = static_cast<int>(delayedCallTimeTable.size()) - 1;
    // Clamped before use, so once the table runs out its last delay repeats: with three entries,
    // failures use 0, 1, 2, 2. The table needs at least one entry.
    if (delayedCallTimeTableIndex > last) delayedCallTimeTableIndex = last;
    loadInterstitialAd(delayedCallTimeTable[static_cast<std::size_t>(delayedCallTimeTableIndex)]);
    ++delayedCallTimeTableIndex;
}

void GoogleMobileAdsClient::AdmobInterstitialOnAdClosed() {
    engine::Log::info("GoogleMobileAdsClient AdmobInterstitialOnAdClosed");
    EndAd();
    const std::int64_t retry = remote::interstitialRetryInterval();
    engine::Log::info(retry, "秒後に読み込み");
    // The interval is in seconds, so 50 starts the next load 50 seconds after closing.
    loadInterstitialAd(static_cast<float>(retry));
}

}  // namespace Velorin::Helper::Ads
