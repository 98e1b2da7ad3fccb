// The ads backend for "--ads none": nothing ever loads. Banners stay empty, every
// interstitial and rewarded load fails (on the next poll, as a real SDK answers later),
// and the consent service needs nothing.
#pragma once
#include <functional>
#include <vector>

#include "services/main_thread_queue.h"
#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

class NoneAdsSdk : public MobileAdsSdk {
public:
    static constexpr const char* kNoAds = "No ads in this build";

    NoneAdsSdk();
    ~NoneAdsSdk() override;

    const char* backendName() const override { return "none"; }
    void setRequestConfiguration(const std::vector<std::string>&) override {}
    void initialize() override {}
    float deviceScale() const override;
    AdSize landscapeAnchoredAdaptiveBannerSize(int widthDp) const override;
    AdSize fullWidthBannerSize() const override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, std::function<void(InterstitialLoad)> done) override;
    void loadRewarded(const std::string& unitId, std::function<void(RewardedLoad)> done) override;
    ConsentInformation& consent() override;
    void poll(double realSeconds) override;

private:
    class Consent;
    std::unique_ptr<Consent> consent_;
    MainThreadQueue due_;
};

}  // namespace Velorin::Helper::Ads
