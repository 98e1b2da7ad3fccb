// A scripted, deterministic stand-in for a real ads SDK (tests, "--ads simulated"): whether
// each load fills, how long it takes, whether a shown ad fails to present, opens late or
// never, how long it stays open, and what the consent service answers. Events fall due by
// the real time handed to poll() and are then delivered, in order, from a worker thread
// (poll() waits for it, so a test knows they have all arrived) or, when told, inline.
// Nothing is drawn; nothing leaves the machine.
//
//   SimulatedAdsSdk::Script s;
//   s.interstitial.fills = {false, true};   // the first load fails, the second fills, ...
//   s.interstitial.openDelay = 8.0f;         // opens after the client's time-out
//   auto sdk = std::make_shared<SimulatedAdsSdk>(s);
//   sdk->script().interstitial.failToPresent = true;   // may change between polls
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

class SimulatedAdsSdk : public MobileAdsSdk {
public:
    struct Kind {
        std::vector<bool> fills{true};  // by load number, repeating
        float latency = 0.5f;           // seconds from a load to its answer
        std::string noFillError = "No fill";
        bool failToPresent = false;
        bool opens = true;       // false: show() is never answered
        float openDelay = 0.1f;  // seconds from show() to opened (or failed)
        float openSeconds = 3.0f;  // seconds from opened to closed
        bool earnsReward = true;   // rewarded only: the reward comes just before the close
    };
    struct Consent {
        std::optional<std::string> updateError;
        ConsentStatus status = ConsentStatus::NotRequired;
        bool formAvailable = false;
        std::optional<std::string> loadError;
        std::optional<std::string> showError;
        ConsentStatus statusAfterShow = ConsentStatus::Obtained;
        float latency = 0.1f;
    };
    struct Script {
        Kind banner, interstitial, rewarded;
        int bannerHeightDp = 0;  // 0: the requested size's height
        float deviceScale = 0.0f;  // 0: the device profile's scale
        bool workerThread = true;
        Consent consent;
        std::string testDeviceHashedId = "SIMULATED-TEST-DEVICE";
        Reward reward{"miles", 1.0};
    };
    // What has been asked of it, for tests.
    struct Counts {
        int bannerLoads = 0, interstitialLoads = 0, rewardedLoads = 0;
        int interstitialShows = 0, rewardedShows = 0;
        int consentUpdates = 0, formLoads = 0, formShows = 0;
        int initializations = 0;
    };

    SimulatedAdsSdk();
    explicit SimulatedAdsSdk(Script script);
    ~SimulatedAdsSdk() override;

    Script& script() { return script_; }
    const Counts& counts() const { return counts_; }
    // The thread the last event was delivered on.
    std::thread::id lastEventThread() const { return lastEventThread_; }
    std::size_t pendingEvents() const { return events_.size(); }
    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
    const ConsentRequestParameters& lastConsentRequest() const { return lastConsentRequest_; }

    const char* backendName() const override { return "simulated"; }
    void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
    void initialize() override;
    float deviceScale() const override;
    AdSize landscapeAnchoredAdaptiveBannerSize(int widthDp) const override;
    AdSize fullWidthBannerSize() const override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    void loadInterstitial(const std::string& unitId, std::function<void(InterstitialLoad)> done) override;
    void loadRewarded(const std::string& unitId, std::function<void(RewardedLoad)> done) override;
    ConsentInformation& consent() override;
    void poll(double realSeconds) override;

    // Used by the simulated ads and forms.
    void schedule(float delay, std::function<void()> event);

private:
    class Banner;
    class Interstitial;
    class Rewarded;
    class ConsentInfo;
    class Form;
    struct Event {
        double due;
        std::uint64_t order;
        std::function<void()> fire;
    };
    static bool fills(const Kind& kind, int loadNumber);

    Script script_;
    Counts counts_;
    std::vector<Event> events_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    std::thread::id lastEventThread_;
    std::vector<std::string> testDeviceIds_;
    ConsentRequestParameters lastConsentRequest_;
    std::unique_ptr<ConsentInfo> consent_;
};

}  // namespace Velorin::Helper::Ads
