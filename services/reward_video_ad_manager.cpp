/*
 * Holds at most one rewarded ad and brings it from the SDK's load callback to the main thread.
 * Request drops the old ad and asks for a new one; the callback posts the result to inbox_, update
 * drains that queue, and store keeps the ad unless a newer request was made. Show plays it, and
 * its events set the flags that the caller polls. One instance survives scene changes; a second
 * one destroys its own node in awake.
 */
#include "services/reward_video_ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "services/ads_remote_values.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {

engine::Ref<RewardVideoAdManager> RewardVideoAdManager::instance_;

RewardVideoAdManager::RewardVideoAdManager(std::shared_ptr<MobileAdsSdk> sdk, AdsSettings settings)
    : sdk_(std::move(sdk)), settings_(std::move(settings)) {}

RewardVideoAdManager::~RewardVideoAdManager() = default;

RewardVideoAdManager* RewardVideoAdManager::Instance() { return instance_.get(); }

void RewardVideoAdManager::awake() {
    if (RewardVideoAdManager* existing = instance_.get(); existing && existing != this) {
        // Makes update do nothing should it still be called on this object after the destroy
        // request.
        duplicate_ = true;
        node()->destroy();
        return;
    }
    instance_ = this;
    world()->dontDestroyOnLoad(node());
}

void RewardVideoAdManager::update() {
    if (duplicate_) return;
    // The SDK is polled before the queue is drained, so an ad delivered during this poll is stored
    // in the same frame.
    if (sdk_) sdk_->poll(world()->time().unscaledTime);
    inbox_->drain();
}

void RewardVideoAdManager::onDestroy() {
    destroyAd();
    inbox_->clear();
    // A duplicate passes through here too and must not clear the reference to the real instance.
    if (instance_.get() == this) instance_.reset();
}

bool RewardVideoAdManager::rewardVideoOn() const { return remote::rewardVideoOn(); }

// The remote switch is read at each call, so turning it off hides an ad that is already loaded.
bool RewardVideoAdManager::IsLoaded() const { return rewardVideoOn() && _rewardedAd && _rewardedAd->canShowAd(); }

void RewardVideoAdManager::destroyAd() {
    if (!_rewardedAd) return;
    _rewardedAd->destroy();
    _rewardedAd.reset();
}

void RewardVideoAdManager::Request() {
    if (!rewardVideoOn() || !sdk_) return;
    // Clears the flags so that the outcome of the previous video is not taken for that of the
    // next.
    ResetFlag();
    destroyAd();
    // Tells late answers apart: if requests 1 and 2 are both open, the ad of request 1 meets
    // request_ == 2 in store and is destroyed.
    const std::uint64_t request = ++request_;
    // The callback may outlive the manager, so it holds the queue weakly and gives up when the
    // queue is gone. self is looked at only inside the posted function, which update runs.
    std::weak_ptr<MainThreadQueue> inbox = inbox_;
    engine::Ref<RewardVideoAdManager> self = this;
    sdk_->loadRewarded(settings_.rewardedUnit(Velorin::Kivuto::PlatformUtility::isJP()),
                       [inbox, self, request](RewardedLoad result) {
                           if (!result.ad) {
                               engine::Log::developer(engine::LogLevel::Error,
                                                      "Rewarded ad failed to load an ad with error : ",
                                                      result.error.message);
                               return;
                           }
                           auto q = inbox.lock();
                           if (!q) return;
                           // The shared holder keeps the posted lambda copyable, which a captured
                           // unique_ptr would not.
                           auto holder = std::make_shared<std::unique_ptr<RewardedAd>>(std::move(result.ad));
                           q->post([self, holder, request] {
                               if (RewardVideoAdManager* m = self.get()) m->store(std::move(*holder), request);
                           });
                       });
}

void RewardVideoAdManager::store(std::unique_ptr<RewardedAd> ad, std::uint64_t request) {
    // A newer request is under way: this ad was asked for before it and is dropped.
    if (!ad || request != request_) {
        if (ad) ad->destroy();
        return;
    }
    engine::Log::info("Rewarded ad loaded with response : ", ad->responseInfo());
    destroyAd();
    _rewardedAd = std::move(ad);
    _rewardedAd->onAdFullScreenContentClosed = [this] {
        engine::Log::info("★HandleRewardBasedVideoClosed event received");
        OnClosed = true;
    };
    // A video that cannot be shown ends like a closed one, unrewarded: the miles screen
    // waits for OnClosed and would otherwise wait for ever.
    _rewardedAd->onAdFullScreenContentFailed = [this](const AdError& e) {
        engine::Log::developer(engine::LogLevel::Error, "Rewarded ad failed to show: ", e.message);
        OnClosed = true;
    };
}

void RewardVideoAdManager::Show() {
    if (!IsLoaded()) {
        engine::Log::info("RewardVideoAdManager 広告の準備ができていないので終了");
        return;
    }
    engine::Log::info("RewardVideoAdManager 広告を表示");
    // Earning the reward only sets a flag; the type and amount are logged and not used otherwise.
    _rewardedAd->show([this](const Reward& reward) {
        engine::Log::info("Rewarded ad rewarded the user. Type: ", reward.type, ", amount: ", reward.amount, ".");
        IsRewarded = true;
    });
}

void RewardVideoAdManager::ResetFlag() {
    OnClosed = false;
    IsRewarded = false;
}

}  // namespace Velorin::Helper::Ads
