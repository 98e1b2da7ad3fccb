/*
 * Runs the ads through one cycle per frame: update polls the SDK, drains the inbox, then turns
 * raised flags into calls on the client. SDK callbacks leave the ad pointers alone; they post work
 * to the inbox or raise an atomic flag, and the main thread does the rest. A loaded interstitial
 * therefore passes from the SDK callback through the inbox to storeInterstitial before it can be
 * shown. With no SDK the component stays alive and its requests return at once.
 */
#include "services/google_mobile_ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "services/ads_remote_values.h"
#include "services/google_mobile_ads_client.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {

using Velorin::Kivuto::PlatformUtility;

namespace {

GoogleMobileAdsClient* clientIn(engine::World& world) {
    engine::Node* n = world.findNode(GoogleMobileAdsClient::kObjectName);
    return n ? n->getComponent<GoogleMobileAdsClient>() : nullptr;
}

}  // namespace

GoogleMobileAdsManager::GoogleMobileAdsManager(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings,
                                               std::function<std::pair<int, int>()> screenSize)
    : sdk_(std::move(sdk)), settings_(std::move(settings)), screenSize_(std::move(screenSize)) {}

GoogleMobileAdsManager::~GoogleMobileAdsManager() = default;

void GoogleMobileAdsManager::start() {
    // Done before the SDK check, so the object survives scene changes even when it has no SDK to
    // drive.
    world()->dontDestroyOnLoad(node());
    if (!sdk_) return;
    sdk_->setRequestConfiguration(settings_.testDeviceIds);
    sdk_->initialize();
    RequestBanner();
}

void GoogleMobileAdsManager::update() {
    // Polling comes first because a backend may run its callbacks from it: what they post is then
    // picked up by the drain below, and what they flag is read in this same frame. Forgets queued
    // by then run before the client hears of the event.
    if (sdk_) sdk_->poll(world()->time().unscaledTime);
    inbox_->drain();
    GoogleMobileAdsClient* client = nullptr;
    bool looked = false;
    auto notify = [&](std::atomic<bool>& flag, void (GoogleMobileAdsClient::*call)()) {
        // Reads and clears in one step, so a raise from another thread is either seen now or kept
        // for the next frame. Two raises between frames give a single call, and the flag is used
        // up even when no client is found.
        if (!flag.exchange(false)) return;
        if (!looked) {
            client = clientIn(*world());
            looked = true;
        }
        if (client) (client->*call)();
    };
    notify(InterstitialHandleOnAdOpeningOnMainThreadFlag, &GoogleMobileAdsClient::AdmobInterstitialOnAdOpening);
    notify(InterstitialHandleOnAdFailedToLoadOnMainThreadFlag, &GoogleMobileAdsClient::AdmobInterstitialOnAdFailedToLoad);
    notify(InterstitialHandleOnAdClosedOnMainThreadFlag, &GoogleMobileAdsClient::AdmobInterstitialOnAdClosed);
}

void GoogleMobileAdsManager::onDestroy() {
    engine::Log::info("OnDestroy");
    if (bannerView) bannerView->destroy();
    bannerView.reset();
    destroyInterstitial();
    inbox_->clear();
}

// --- banner ---------------------------------------------------------------------------------

void GoogleMobileAdsManager::RequestBanner() {
    if (!sdk_) return;
    const auto& profile = PlatformUtility::profile();
    const auto [w, h] = screenSize_ ? screenSize_() : std::pair{profile.screenWidth, profile.screenHeight};
    // A scale of zero or less falls back to 1, which keeps the division valid. The width is in
    // density-independent units: 2400 pixels at scale 3 give 800.
    const float scale = sdk_->deviceScale() > 0.0f ? sdk_->deviceScale() : 1.0f;
    const int widthDp = static_cast<int>(static_cast<float>(w) / scale);
    const AdSize size =
        remote::adaptiveBannerOn() ? sdk_->landscapeAnchoredAdaptiveBannerSize(widthDp) : sdk_->fullWidthBannerSize();
    // A repeated request replaces the banner; the old strip is taken down before the new one is
    // made.
    if (bannerView) bannerView->destroy();
    bannerView = sdk_->createBanner(settings_.bannerUnit(PlatformUtility::isJP()), size, AdPosition::Bottom);
    if (!bannerView) return;
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    // The posted work asks again whether the manager is alive, since it may go between the load
    // and the drain.
    engine::Ref<GoogleMobileAdsManager> self = this;
    bannerView->onBannerAdLoaded = [inbox, self] {
        engine::Log::info("GoogleMobileAdsManager BannerHandleAdLoaded event received");
        if (auto q = inbox.lock())
            q->post([self] {
                if (GoogleMobileAdsManager* m = self.get()) m->onBannerLoaded();
            });
    };
    bannerView->load();
}

void GoogleMobileAdsManager::onBannerLoaded() {
    GoogleMobileAdsClient* client = clientIn(*world());
    if (!client || !bannerView) return;
    // Only a taller banner moves the bars; a smaller one keeps the estimate.
    const float height = bannerView->heightInPixels();
    // With an estimate of 96 pixels, a banner of 150 raises it and sets the change flag, while one
    // of 90 leaves both alone.
    if (height > client->bannerHeightInPixels) {
        client->bannerHeightInPixels = height;
        client->isChangeBannerHeightInPixels = true;
    }
}

void GoogleMobileAdsManager::ShowBanner() {
    if (bannerView) bannerView->show();
}

void GoogleMobileAdsManager::HideBanner() {
    if (bannerView) bannerView->hide();
}

// --- interstitial ------------------------------------------------------------------------

void GoogleMobileAdsManager::destroyInterstitial() {
    if (!interstitialAd) return;
    interstitialAd->destroy();
    interstitialAd.reset();
}

void GoogleMobileAdsManager::LoadInterstitial() {
    // The current ad is given up before the request, so IsReadyInterstitial is false until
    // storeInterstitial receives the new one.
    destroyInterstitial();
    if (!sdk_) return;
    const std::string unit = settings_.interstitialUnit(PlatformUtility::isJP());
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    engine::Ref<GoogleMobileAdsManager> self = this;
    sdk_->loadInterstitial(unit, [inbox, self, unit](InterstitialLoad result) {
        if (!result.ad) {
            engine::Log::developer(engine::LogLevel::Error, "interstitial ad failed to load an ad with error : ",
                                   result.error.message);
            return;
        }
        auto q = inbox.lock();
        if (!q) return;  // the manager is gone; the ad goes with this call
        // std::function wants a copyable call: the ad travels in a shared holder.
        auto holder = std::make_shared<std::unique_ptr<InterstitialAd>>(std::move(result.ad));
        q->post([self, holder, unit] {
            if (GoogleMobileAdsManager* m = self.get()) m->storeInterstitial(std::move(*holder), unit);
        });
    });
}

void GoogleMobileAdsManager::storeInterstitial(std::unique_ptr<InterstitialAd> ad, const std::string& unitId) {
    if (!ad) return;
    engine::Log::info("Interstitial ad loaded with response : ", ad->responseInfo());
    // Two loads may be in flight at once; the later answer replaces the ad stored by the earlier
    // one.
    destroyInterstitial();
    interstitialAd = std::move(ad);
    // Despite its name, this handler is wired to the failure of a show, not of a load.
    interstitialAd->onAdFullScreenContentFailed = [this](const AdError& e) { InterstitialHandleOnAdFailedToLoad(e); };
    interstitialAd->onAdFullScreenContentOpened = [this] { InterstitialHandleOnAdOpening(); };
    interstitialAd->onAdFullScreenContentClosed = [this] { InterstitialHandleOnAdClosed(); };
    engine::Log::info("GoogleMobileAdsManager Load Interstitial: ", unitId);
}

bool GoogleMobileAdsManager::IsReadyInterstitial() const { return interstitialAd && interstitialAd->canShowAd(); }

bool GoogleMobileAdsManager::ShowInterstitial() {
    if (!IsReadyInterstitial()) {
        engine::Log::info("GoogleMobileAdsManager 広告の準備ができていないので終了");
        return false;
    }
    engine::Log::info("GoogleMobileAdsManager 広告を表示");
    // The true returned below means that show was called, not that the ad appeared: opening,
    // failure and close are reported through the handlers set in storeInterstitial.
    interstitialAd->show();
    return true;
}

// The ad object is forgotten on the main thread, before the flag is read there: the posted
// forget is queued before the flag is raised.
void GoogleMobileAdsManager::InterstitialHandleOnAdFailedToLoad(const AdError& error) {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdFailedToLoad event received with message: ",
                      error.message);
    engine::Ref<GoogleMobileAdsManager> self = this;
    // Posted and not done here, because this call comes from inside the ad's own callback and
    // destroyInterstitial would delete the ad under it.
    inbox_->post([self] {
        if (GoogleMobileAdsManager* m = self.get()) m->destroyInterstitial();
    });
    InterstitialHandleOnAdFailedToLoadOnMainThreadFlag = true;
}

void GoogleMobileAdsManager::InterstitialHandleOnAdOpening() {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdOpening event received");
    InterstitialHandleOnAdOpeningOnMainThreadFlag = true;
}

void GoogleMobileAdsManager::InterstitialHandleOnAdClosed() {
    engine::Log::info("GoogleMobileAdsManager InterstitialHandleOnAdClosed event received");
    engine::Ref<GoogleMobileAdsManager> self = this;
    inbox_->post([self] {
        if (GoogleMobileAdsManager* m = self.get()) m->destroyInterstitial();
    });
    InterstitialHandleOnAdClosedOnMainThreadFlag = true;
}

}  // namespace Velorin::Helper::Ads
