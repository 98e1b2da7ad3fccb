/*
 * Plays out a script of ad and consent behaviour on a clock that moves only in poll(). Loads,
 * shows and consent requests count themselves and queue their answers through schedule(); poll()
 * takes out what has fallen due, sorts it and runs the callbacks. The ads, the consent object and
 * its forms hold a reference to the SDK and use its script, counters and queue, so they must not
 * be used after it is gone. A queued ad event shares a Life flag with its ad and checks it before
 * touching the ad.
 */
#include "services/simulated_ads_sdk.h"

#include <algorithm>
#include <string>

#include "services/banner_sizes.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {
namespace {

using Velorin::Kivuto::PlatformUtility;

// Set when an ad is destroyed; the events it had pending then fall silent.
struct Life {
    // Read by queued events after the ad itself may be gone, so it lives in its own shared object
    // and not in the ad.
    bool destroyed = false;
};

}  // namespace

// --- ads --------------------------------------------------------------------------------

class SimulatedAdsSdk::Banner : public BannerView {
public:
    Banner(SimulatedAdsSdk& sdk, AdSize size) : sdk_(sdk), size_(size) {}
    ~Banner() override { life_->destroyed = true; }

    void load() override {
        // The old value of the counter is the load number, so the first load reads fills[0]. Loads
        // that do not fill are counted too.
        const int n = sdk_.counts_.bannerLoads++;
        const Kind& k = sdk_.script_.banner;
        // A load without a fill queues nothing: the banner gives no answer and keeps the height it
        // had.
        if (!fills(k, n)) return;
        // The height is worked out at load time, so later script changes leave this load alone.
        // With 50 dp and a scale of 2 the banner reports 100 pixels.
        const int dp = sdk_.script_.bannerHeightDp > 0 ? sdk_.script_.bannerHeightDp : size_.height;
        const float height = static_cast<float>(dp) * sdk_.deviceScale();
        sdk_.schedule(k.latency, [life = life_, this, height] {
            if (life->destroyed) return;
            // Stored before the callback, so that a handler asking for heightInPixels() gets the
            // new value.
            height_ = height;
            if (onBannerAdLoaded) onBannerAdLoaded();
        });
    }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void destroy() override { life_->destroyed = true; }
    // Zero until the first filled load has been delivered.
    float heightInPixels() const override { return height_; }

private:
    SimulatedAdsSdk& sdk_;
    AdSize size_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    float height_ = 0.0f;
    bool visible_ = true;
};

// What the two full-screen kinds share: show once, then the scripted answer.
template <class Base>
class SimulatedFullScreen : public Base {
public:
    SimulatedFullScreen(SimulatedAdsSdk& sdk, std::string info) : sdk_(sdk), info_(std::move(info)) {}
    ~SimulatedFullScreen() override { life_->destroyed = true; }

    // An ad is good for one show() call: a failed presentation uses it up just as a successful one
    // does.
    bool canShowAd() const override { return !shown_ && !life_->destroyed; }
    std::string responseInfo() const override { return info_; }
    void destroy() override { life_->destroyed = true; }

protected:
    // Schedules what the script says a shown ad does; `reward` runs just before the close.
    void present(const SimulatedAdsSdk::Kind& k, std::function<void()> reward) {
        // A local copy of the pointer, which the events capture by value. That keeps the flag
        // alive when the ad is deleted while they wait.
        auto life = life_;
        // Covers a second show, a destroyed ad and a scripted failure. A destroyed ad still gets
        // its event queued, but the flag silences it when it fires.
        if (!canShowAd() || k.failToPresent) {
            const std::string why = shown_ ? "The ad has already been shown" : "Simulated failure to present";
            shown_ = true;
            sdk_.schedule(k.openDelay, [life, this, why] {
                if (!life->destroyed && this->onAdFullScreenContentFailed) this->onAdFullScreenContentFailed({why});
            });
            return;
        }
        shown_ = true;
        // The ad is already marked as shown here, so one that never opens cannot be tried again.
        if (!k.opens) return;
        // With the default script the ad opens 0.1 s after show(), and both the reward and the
        // close fall due at 3.1 s.
        sdk_.schedule(k.openDelay, [life, this] {
            if (!life->destroyed && this->onAdFullScreenContentOpened) this->onAdFullScreenContentOpened();
        });
        // Must be queued before the close: the two have the same due time, and poll() breaks the
        // tie by order of scheduling. If the reward handler destroys the ad, the close that
        // follows stays silent.
        if (reward) sdk_.schedule(k.openDelay + k.openSeconds, [life, reward] {
                if (!life->destroyed) reward();
            });
        sdk_.schedule(k.openDelay + k.openSeconds, [life, this] {
            if (!life->destroyed && this->onAdFullScreenContentClosed) this->onAdFullScreenContentClosed();
        });
    }

    SimulatedAdsSdk& sdk_;
    std::string info_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    bool shown_ = false;
};

class SimulatedAdsSdk::Interstitial : public SimulatedFullScreen<InterstitialAd> {
public:
    using SimulatedFullScreen::SimulatedFullScreen;
    // The empty function tells present() that there is no reward event to queue.
    void show() override {
        ++sdk_.counts_.interstitialShows;
        present(sdk_.script_.interstitial, {});
    }
};

class SimulatedAdsSdk::Rewarded : public SimulatedFullScreen<RewardedAd> {
public:
    using SimulatedFullScreen::SimulatedFullScreen;
    void show(std::function<void(const Reward&)> onUserEarnedReward) override {
        ++sdk_.counts_.rewardedShows;
        const Kind& k = sdk_.script_.rewarded;
        // Stays empty when the script grants no reward or the caller passed no callback, and
        // present() then goes straight from opened to closed. The reward's value is copied at show
        // time, so a later script change does not alter it.
        std::function<void()> reward;
        if (k.earnsReward && onUserEarnedReward)
            reward = [cb = std::move(onUserEarnedReward), r = sdk_.script_.reward] { cb(r); };
        present(k, std::move(reward));
    }
};

// --- consent ------------------------------------------------------------------------------

class SimulatedAdsSdk::Form : public ConsentForm {
public:
    explicit Form(SimulatedAdsSdk& sdk) : sdk_(sdk) {}
    void show(std::function<void(std::optional<AdError>)> done) override {
        ++sdk_.counts_.formShows;
        // The event captures the SDK and not the form, so the answer still arrives if the caller
        // drops the form after show().
        SimulatedAdsSdk& sdk = sdk_;
        sdk_.schedule(sdk_.script_.consent.latency, [&sdk, done = std::move(done)] {
            // Read when the answer is delivered, so a script changed after show() still decides
            // the outcome.
            const Consent& c = sdk.script_.consent;
            if (c.showError) {
                done(AdError{*c.showError});
                return;
            }
            // The status changes before the callback runs, so the callback can ask canRequestAds()
            // and see the result of the form. An error leaves the status as it was.
            sdk.script_.consent.status = c.statusAfterShow;
            done(std::nullopt);
        });
    }

private:
    SimulatedAdsSdk& sdk_;
};

class SimulatedAdsSdk::ConsentInfo : public ConsentInformation {
public:
    explicit ConsentInfo(SimulatedAdsSdk& sdk) : sdk_(sdk) {}
    // Answers with success or the scripted error and leaves the status alone. consentStatus()
    // reads the script directly, so it gives the same value before and after the answer.
    void update(const ConsentRequestParameters& parameters, std::function<void(std::optional<AdError>)> done) override {
        ++sdk_.counts_.consentUpdates;
        sdk_.lastConsentRequest_ = parameters;
        SimulatedAdsSdk& sdk = sdk_;
        sdk_.schedule(sdk_.script_.consent.latency, [&sdk, done = std::move(done)] {
            const auto& error = sdk.script_.consent.updateError;
            done(error ? std::optional<AdError>(AdError{*error}) : std::nullopt);
        });
    }
    ConsentStatus consentStatus() const override { return sdk_.script_.consent.status; }
    bool canRequestAds() const override {
        const ConsentStatus s = consentStatus();
        return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
    }
    bool isConsentFormAvailable() const override { return sdk_.script_.consent.formAvailable; }
    void loadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, std::optional<AdError>)> done) override {
        ++sdk_.counts_.formLoads;
        SimulatedAdsSdk& sdk = sdk_;
        sdk_.schedule(sdk_.script_.consent.latency, [&sdk, done = std::move(done)] {
            // The error is looked up at delivery, as for the other consent answers. The callback
            // receives either a form or an error, and owns the form.
            const auto& error = sdk.script_.consent.loadError;
            if (error) done(nullptr, AdError{*error});
            else done(std::make_unique<Form>(sdk), std::nullopt);
        });
    }
    std::string testDeviceHashedId() const override { return sdk_.script_.testDeviceHashedId; }

private:
    SimulatedAdsSdk& sdk_;
};

// --- the SDK --------------------------------------------------------------------------------

SimulatedAdsSdk::SimulatedAdsSdk() : SimulatedAdsSdk(Script{}) {}

// The consent object only stores the reference it is given, so it may be built while the SDK is
// still being constructed.
SimulatedAdsSdk::SimulatedAdsSdk(Script script)
    : script_(std::move(script)), consent_(std::make_unique<ConsentInfo>(*this)) {}

// Defined here because destroying consent_ needs the complete ConsentInfo type, which the header
// only declares.
SimulatedAdsSdk::~SimulatedAdsSdk() = default;

// The pattern repeats: {false, true} gives no fill for load 0, a fill for load 1 and no fill again
// for load 2. An empty list never fills, and the early return also avoids a modulo by zero.
bool SimulatedAdsSdk::fills(const Kind& kind, int loadNumber) {
    if (kind.fills.empty()) return false;
    return kind.fills[static_cast<std::size_t>(loadNumber) % kind.fills.size()];
}

void SimulatedAdsSdk::setRequestConfiguration(const std::vector<std::string>& testDeviceIds) {
    testDeviceIds_ = testDeviceIds;
}

void SimulatedAdsSdk::initialize() { ++counts_.initializations; }

float SimulatedAdsSdk::deviceScale() const {
    return script_.deviceScale > 0.0f ? script_.deviceScale : PlatformUtility::ScreenScale();
}

AdSize SimulatedAdsSdk::landscapeAnchoredAdaptiveBannerSize(int widthDp) const {
    return deviceAnchoredAdaptiveBannerSize(widthDp);
}

AdSize SimulatedAdsSdk::fullWidthBannerSize() const { return deviceFullWidthBannerSize(); }

// The unit id and the position have no effect on a simulated banner.
std::unique_ptr<BannerView> SimulatedAdsSdk::createBanner(const std::string&, AdSize size, AdPosition) {
    return std::make_unique<Banner>(*this, size);
}

void SimulatedAdsSdk::loadInterstitial(const std::string& unitId, std::function<void(InterstitialLoad)> done) {
    // The fill decision and the error text are fixed at the time of the request. How the ad
    // behaves once shown is read from the script in show(), so that can still be changed after
    // loading.
    const int n = counts_.interstitialLoads++;
    const Kind& k = script_.interstitial;
    const bool fill = fills(k, n);
    schedule(k.latency, [this, fill, n, unitId, error = k.noFillError, done = std::move(done)] {
        if (!fill) {
            done({nullptr, AdError{error}});
            return;
        }
        // The load number counts from 0, so n + 1 makes the first ad "simulated interstitial 1 of
        // ...".
        done({std::make_unique<Interstitial>(*this, "simulated interstitial " + std::to_string(n + 1) + " of " + unitId),
              {}});
    });
}

// Follows loadInterstitial() with its own counter and script entry, so the two fill patterns
// advance independently.
void SimulatedAdsSdk::loadRewarded(const std::string& unitId, std::function<void(RewardedLoad)> done) {
    const int n = counts_.rewardedLoads++;
    const Kind& k = script_.rewarded;
    const bool fill = fills(k, n);
    schedule(k.latency, [this, fill, n, unitId, error = k.noFillError, done = std::move(done)] {
        if (!fill) {
            done({nullptr, AdError{error}});
            return;
        }
        done({std::make_unique<Rewarded>(*this, "simulated rewarded " + std::to_string(n + 1) + " of " + unitId), {}});
    });
}

ConsentInformation& SimulatedAdsSdk::consent() { return *consent_; }

// The delay runs from the time of the latest poll, which is 0 before the first one: after
// poll(10.0), a delay of 0.5 falls due at 10.5. A negative delay counts as zero.
void SimulatedAdsSdk::schedule(float delay, std::function<void()> event) {
    events_.push_back({now_ + std::max(0.0f, delay), nextOrder_++, std::move(event)});
}

void SimulatedAdsSdk::poll(double realSeconds) {
    // The clock never runs backwards; an earlier time leaves it where it was.
    now_ = std::max(now_, realSeconds);
    // Due events leave the queue before any of them fires, because a handler may call schedule()
    // and so change events_. What a handler adds waits for a later poll, even with no delay.
    std::vector<Event> due;
    for (auto it = events_.begin(); it != events_.end();) {
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = events_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    // std::sort does not keep equal elements in place, so the order number is what keeps events
    // with the same due time in the order they were scheduled.
    std::sort(due.begin(), due.end(),
              [](const Event& a, const Event& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // May hold the local list by reference, since on either path it has finished before poll()
    // returns.
    auto deliver = [this, &due] {
        lastEventThread_ = std::this_thread::get_id();
        for (Event& e : due) e.fire();
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const bool onWorker = false;  // no threads in a web build without them
#else
    const bool onWorker = script_.workerThread;
#endif
    if (!onWorker) {
        deliver();
        return;
    }
    // Off the main thread as a real SDK may be, and joined: the poll ends with every due
    // event delivered.
    std::thread worker(deliver);
    // Also required by std::thread, which ends the program if it is destroyed while still
    // joinable.
    worker.join();
}

}  // namespace Velorin::Helper::Ads
