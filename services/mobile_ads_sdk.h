// What the advertising objects ask of a mobile ads SDK: banner, interstitial and rewarded
// ads and the consent service. Three backends implement it: HouseAdsSdk (our own cards and
// film, drawn by our code), NoneAdsSdk (nothing ever loads) and SimulatedAdsSdk (a scripted
// stand-in for tests).
//
// Load completions and the events of banners and full-screen ads may arrive on any thread;
// receivers hand them to the main thread. poll() advances the backend; the objects that use
// it call it once per frame on the main thread (more than once per frame is harmless).
//
//   sdk->loadInterstitial(unit, [](InterstitialLoad r) { if (r.ad) keep(std::move(r.ad)); });
//   ad->onAdClosed = [] { closedFlag = true; };
//   if (ad->canShow()) ad->show();
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velorin::Helper::Ads {

// Density-independent units; a width of kFullWidth spans the screen.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
};

enum class AdPosition { Bottom, Top };

struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Any thread.
    std::function<void()> onBannerAdLoaded;

    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // After destroy nothing is shown and no event comes.
    virtual void destroy() = 0;
    // The loaded banner's height in physical pixels (0 before it has loaded).
    virtual float heightInPixels() const = 0;
};

// What interstitial and rewarded ads share: full-screen events (any thread) and the
// can-show test. An ad shows once: after show() canShow() is false.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;

    virtual bool canShowAd() const = 0;
    virtual std::string responseInfo() const = 0;
    virtual void destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // The callback runs (any thread) once the reward is earned.
    virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

template <class Ad>
struct LoadResult {
    std::unique_ptr<Ad> ad;  // none on failure
    AdError error;           // why there is none
};
using InterstitialLoad = LoadResult<InterstitialAd>;
using RewardedLoad = LoadResult<RewardedAd>;

// --- consent ----------------------------------------------------------------------------

// The consent service's numbering.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    int debugGeography = 0;  // 1: the European Economic Area
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Any thread; none: the form was shown and answered.
    virtual void show(std::function<void(std::optional<AdError>)> done) = 0;
};

class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;
    virtual void update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<AdError>)> done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool canRequestAds() const = 0;
    virtual bool isConsentFormAvailable() const = 0;
    virtual void loadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, std::optional<AdError>)> done) = 0;
    // The identifier the consent service's test settings know this device by; empty where
    // the backend has none (ours never read one from the device).
    virtual std::string testDeviceHashedId() const = 0;
};

// --- the SDK ------------------------------------------------------------------------------

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;

    virtual const char* backendName() const = 0;
    virtual void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
    virtual void initialize() = 0;
    // Physical pixels per density-independent unit.
    virtual float deviceScale() const = 0;
    virtual AdSize landscapeAnchoredAdaptiveBannerSize(int widthDp) const = 0;
    virtual AdSize fullWidthBannerSize() const = 0;

    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, std::function<void(InterstitialLoad)> done) = 0;
    virtual void loadRewarded(const std::string& unitId, std::function<void(RewardedLoad)> done) = 0;
    virtual ConsentInformation& consent() = 0;

    // Delivers what is due by this real time (seconds since the run started). Main thread.
    virtual void poll(double realSeconds) {}
};

}  // namespace Velorin::Helper::Ads
