// The rewarded video (object "RewardVideoAdManager", made at start-up and kept for the run).
// The miles screen requests one, shows it and then polls two flags on the main thread:
// OnClosed once the video has closed, IsRewarded once the child has earned the bonus. The
// SDK's events may set them from any thread; nothing else happens there.
//
//   auto* rv = RewardVideoAdManager::Instance();
//   if (rv && !rv->IsLoaded()) rv->Request();
//   rv->Show();
//   every 0.3 s: if (rv->OnClosed) { if (rv->IsRewarded) grantBonus(); rv->ResetFlag(); }
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ad_spaces.h"
#include "services/ads_options.h"
#include "services/main_thread_queue.h"
#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

class RewardVideoAdManager : public engine::Component, public RewardVideoSpace {
public:
    static constexpr const char* kObjectName = "RewardVideoAdManager";

    RewardVideoAdManager(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings);
    ~RewardVideoAdManager() override;

    static RewardVideoAdManager* Instance();

    // OnClosed and IsRewarded are the face's (RewardVideoSpace).

    // The remote switch "RewardVideo_on".
    bool rewardVideoOn() const;
    bool IsLoaded() const override;
    void Request() override;
    void Show() override;
    void ResetFlag() override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void store(std::unique_ptr<RewardedAd> ad, std::uint64_t request);
    void destroyAd();

    static engine::Ref<RewardVideoAdManager> instance_;
    std::shared_ptr<MobileAdsSdk> sdk_;
    AdsSettings settings_;
    std::unique_ptr<RewardedAd> _rewardedAd;
    std::shared_ptr<MainThreadQueue> inbox_ = std::make_shared<MainThreadQueue>();
    std::uint64_t request_ = 0;  // the latest request; older completions are dropped
    bool duplicate_ = false;
};

}  // namespace Velorin::Helper::Ads
