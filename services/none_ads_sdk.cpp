/*
 * Answers each load and consent request by posting a closure to due_, which poll() drains.
 * Callbacks therefore run inside poll(), on its caller's thread, and not inside the call that
 * asked. Without polling no answer comes.
 */
#include "services/none_ads_sdk.h"

#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {
namespace {

// Nothing here calls onBannerAdLoaded, so an owner must not wait for it.
class EmptyBanner : public BannerView {
public:
    void load() override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
    float heightInPixels() const override { return 0.0f; }
};

}  // namespace

// Posts into the queue of the SDK that owns it, so the reference lives as long as this object
// needs it.
class NoneAdsSdk::Consent : public ConsentInformation {
public:
    explicit Consent(NoneAdsSdk& sdk) : sdk_(sdk) {}
    void update(const ConsentRequestParameters&, std::function<void(std::optional<AdError>)> done) override {
        // No error is passed, so the update counts as a success.
        sdk_.due_.post([done = std::move(done)] { done(std::nullopt); });
    }
    ConsentStatus consentStatus() const override { return ConsentStatus::NotRequired; }
    // False although no consent is required: an owner that asks first makes no ad requests at all.
    bool canRequestAds() const override { return false; }
    bool isConsentFormAvailable() const override { return false; }
    void loadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, std::optional<AdError>)> done) override {
        sdk_.due_.post([done = std::move(done)] { done(nullptr, AdError{"No consent form in this build"}); });
    }
    std::string testDeviceHashedId() const override { return {}; }

private:
    NoneAdsSdk& sdk_;
};

NoneAdsSdk::NoneAdsSdk() : consent_(std::make_unique<Consent>(*this)) {}
// Defined here because the unique_ptr can delete Consent only where that class is complete.
// Answers still queued are dropped unrun.
NoneAdsSdk::~NoneAdsSdk() = default;

float NoneAdsSdk::deviceScale() const { return Velorin::Kivuto::PlatformUtility::ScreenScale(); }

AdSize NoneAdsSdk::landscapeAnchoredAdaptiveBannerSize(int widthDp) const { return {widthDp, 0}; }
AdSize NoneAdsSdk::fullWidthBannerSize() const { return {AdSize::kFullWidth, 0}; }

std::unique_ptr<BannerView> NoneAdsSdk::createBanner(const std::string&, AdSize, AdPosition) {
    return std::make_unique<EmptyBanner>();
}

void NoneAdsSdk::loadInterstitial(const std::string&, std::function<void(InterstitialLoad)> done) {
    // The callback must not be empty: the closure around it passes the test in post().
    due_.post([done = std::move(done)] { done({nullptr, AdError{kNoAds}}); });
}

void NoneAdsSdk::loadRewarded(const std::string&, std::function<void(RewardedLoad)> done) {
    due_.post([done = std::move(done)] { done({nullptr, AdError{kNoAds}}); });
}

ConsentInformation& NoneAdsSdk::consent() { return *consent_; }

void NoneAdsSdk::poll(double) { due_.drain(); }

}  // namespace Velorin::Helper::Ads
