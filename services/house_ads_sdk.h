// The default ads backend: our own content, drawn by our code, and nothing else. The banner
// is a strip of our art at the bottom of the screen, the interstitial a full-screen card
// (a train of the collection: "new trains are waiting") that closes on its button or by
// itself, the rewarded video a short film of a train that earns the bonus. No identifiers,
// no network, no consent needed. The pictures and layouts come from the app's templates
// "HouseAdBanner", "HouseAdInterstitial" and "HouseAdRewardedFilm"; without a template
// that kind of ad never loads. Everything runs on the main thread.
//
//   auto sdk = std::make_shared<HouseAdsSdk>(world);
//   sdk->loadInterstitial("house/interstitial/en", done);   // answered on the next poll
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "services/banner_sizes.h"
#include "services/main_thread_queue.h"
#include "services/mobile_ads_sdk.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace Velorin::Helper::Ads {

class HouseAdView;

class HouseAdsSdk : public MobileAdsSdk {
public:
    static constexpr const char* kBannerTemplate = "HouseAdBanner";
    static constexpr const char* kInterstitialTemplate = "HouseAdInterstitial";
    static constexpr const char* kRewardedTemplate = "HouseAdRewardedFilm";
    static constexpr const char* kBannerCanvas = "HouseAdBannerCanvas";
    static constexpr const char* kScreenCanvas = "HouseAdScreenCanvas";
    // Over every scene's canvases, as an SDK's views lie over the app.
    static constexpr int kBannerSortingOrder = 900;
    static constexpr int kScreenSortingOrder = 1000;
    static constexpr int kPhoneBannerDp = Ads::kPhoneBannerDp, kTabletBannerDp = Ads::kTabletBannerDp,
                         kFixedPhoneBannerDp = Ads::kFixedPhoneBannerDp;
    static constexpr const char* kNoContent = "No house content for this ad";

    struct Timing {
        float interstitialAutoClose = 8.0f;
        float filmSeconds = 6.0f;
        float filmEndHold = 2.5f;
    };

    explicit HouseAdsSdk(engine::World& world);
    HouseAdsSdk(engine::World& world, Timing timing);
    ~HouseAdsSdk() override;

    const char* backendName() const override { return "house"; }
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

    // The full-screen ad on screen; none.
    HouseAdView* showingView() const { return showing_.get(); }
    const Timing& timing() const { return timing_; }

    // Used by the house ads: runs on the next poll.
    void post(std::function<void()> work);
    // Puts a full-screen ad's layout on screen with its view; none (and why) when another
    // one is showing or there is no layout.
    HouseAdView* present(const char* templateName, bool rewarded, AdError& why);
    // A persistent canvas of its own for each layer, made on first use.
    engine::Node* canvas(const char* name, int sortingOrder);
    engine::World& world() const { return world_; }

private:
    class Banner;
    class Interstitial;
    class Rewarded;
    class Consent;

    engine::World& world_;
    Timing timing_;
    MainThreadQueue due_;
    engine::Ref<HouseAdView> showing_;
    std::unique_ptr<Consent> consent_;
};

}  // namespace Velorin::Helper::Ads
