/*
 * Serves banners, interstitials and rewarded films from layout templates inside the game's own
 * world. Load answers and show failures go through a queue that poll drains, so the caller hears
 * of them on a poll and not inside its own call. A full-screen ad has no layout until show:
 * present then builds it, and the HouseAdView on it sends its events back to the ad. Closures that
 * hold an ad by raw pointer check the shared Life before touching it. The SDK must outlive the use
 * of its ads, which keep a reference to it.
 */
#include "services/house_ads_sdk.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "services/banner_sizes.h"
#include "services/house_ad_view.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {
namespace {

using Velorin::Kivuto::PlatformUtility;

// Set when an ad is destroyed; its view's later events then fall silent.
struct Life {
    bool destroyed = false;
};

// What the two full-screen kinds share: shown once, on a view of their own.
template <class Base>
class HouseFullScreen : public Base {
public:
    HouseFullScreen(HouseAdsSdk& sdk, std::string info) : sdk_(sdk), info_(std::move(info)) {}
    // destroy marks Life, so work still queued for this ad returns before it touches the deleted
    // object.
    ~HouseFullScreen() override { destroy(); }

    bool canShowAd() const override { return !shown_ && !life_->destroyed; }
    std::string responseInfo() const override { return info_; }
    void destroy() override {
        life_->destroyed = true;
        // dismiss and not close: an ad destroyed by its owner must not report a close.
        if (HouseAdView* v = view_.get()) v->dismiss();
        view_.reset();
    }

protected:
    void presentOn(const char* templateName, bool rewarded, std::function<void()> reward) {
        if (!canShowAd()) {
            fail(life_->destroyed ? "The ad was destroyed" : "The ad has already been shown");
            return;
        }
        // Spent before present is tried: an ad refused because another one is on screen cannot be
        // shown again, and a new one must be loaded.
        shown_ = true;
        AdError why;
        HouseAdView* v = sdk_.present(templateName, rewarded, why);
        if (!v) {
            fail(why.message);
            return;
        }
        view_ = v;
        auto life = life_;
        // The callbacks are attached after present returns, and the opened event is not missed,
        // since the view raises it from its first update.
        v->onOpened = [life, this] {
            if (!life->destroyed && this->onAdFullScreenContentOpened) this->onAdFullScreenContentOpened();
        };
        v->onRewarded = [life, reward = std::move(reward)] {
            if (!life->destroyed && reward) reward();
        };
        v->onClosed = [life, this] {
            if (life->destroyed) return;
            view_.reset();
            // The last step, and from a copy: the callback may destroy this ad, and nothing here
            // touches it afterwards.
            if (auto cb = this->onAdFullScreenContentClosed) cb();
        };
    }

private:
    void fail(std::string why) {
        // Posted so that a failure arrives on a poll and not from inside show.
        sdk_.post([life = life_, this, why] {
            if (!life->destroyed && this->onAdFullScreenContentFailed) this->onAdFullScreenContentFailed({why});
        });
    }

    HouseAdsSdk& sdk_;
    std::string info_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    engine::Ref<HouseAdView> view_;
    bool shown_ = false;
};

}  // namespace

class HouseAdsSdk::Interstitial : public HouseFullScreen<InterstitialAd> {
public:
    using HouseFullScreen::HouseFullScreen;
    void show() override { presentOn(kInterstitialTemplate, false, {}); }
};

class HouseAdsSdk::Rewarded : public HouseFullScreen<RewardedAd> {
public:
    using HouseFullScreen::HouseFullScreen;
    void show(std::function<void(const Reward&)> onUserEarnedReward) override {
        std::function<void()> reward;
        // An empty callback leaves reward empty, and the handler set in presentOn then skips it.
        if (onUserEarnedReward) reward = [cb = std::move(onUserEarnedReward)] { cb(Reward{"miles", 1.0}); };
        presentOn(kRewardedTemplate, true, std::move(reward));
    }
};

// The strip appears once loaded and stays for the run, over every scene.
class HouseAdsSdk::Banner : public BannerView {
public:
    // The size comes in density-independent units and is kept in pixels: 32 at a device scale of 3
    // is 96.
    Banner(HouseAdsSdk& sdk, AdSize size) : sdk_(sdk), height_(static_cast<float>(size.height) * sdk.deviceScale()) {}
    ~Banner() override { destroy(); }

    void load() override {
        if (life_->destroyed || view_) return;
        sdk_.post([life = life_, this] {
            // Checked again: two load calls before a poll both pass the first test, and the banner
            // may have been destroyed while this work waited.
            if (life->destroyed || view_) return;
            engine::World& world = sdk_.world();
            engine::Node* parent = sdk_.canvas(kBannerCanvas, kBannerSortingOrder);
            engine::Node* n = world.templates().instantiate(kBannerTemplate, parent);
            if (!n) {
                engine::Log::developer(engine::LogLevel::Warning, "House banner: ", kNoContent);
                return;
            }
            // Applies a show or hide made before the layout existed.
            n->setActive(visible_);
            HouseAdView::Settings s;
            s.kind = HouseAdView::Kind::Banner;
            s.heightInPixels = height_;
            n->addComponent<HouseAdView>(s);
            // Set together with loaded_ before the callback, so that heightInPixels gives the real
            // height to a listener that asks at once.
            view_ = n;
            loaded_ = true;
            if (auto cb = onBannerAdLoaded) cb();
        });
    }
    void show() override { setVisible(true); }
    void hide() override { setVisible(false); }
    void destroy() override {
        life_->destroyed = true;
        if (engine::Node* n = view_.get()) n->destroy();
        view_.reset();
    }
    // Zero until the layout is up; without a template it stays zero and onBannerAdLoaded does not
    // fire.
    float heightInPixels() const override { return loaded_ ? height_ : 0.0f; }

private:
    void setVisible(bool on) {
        visible_ = on;
        if (engine::Node* n = view_.get()) n->setActive(on);
    }

    HouseAdsSdk& sdk_;
    float height_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    engine::Ref<engine::Node> view_;
    bool visible_ = true;
    bool loaded_ = false;
};

// Our own ads collect nothing, so there is nothing to consent to.
class HouseAdsSdk::Consent : public ConsentInformation {
public:
    explicit Consent(HouseAdsSdk& sdk) : sdk_(sdk) {}
    // Answered on a poll like the load requests, so done does not run inside the caller's own
    // call.
    void update(const ConsentRequestParameters&, std::function<void(std::optional<AdError>)> done) override {
        sdk_.post([done = std::move(done)] { done(std::nullopt); });
    }
    ConsentStatus consentStatus() const override { return ConsentStatus::NotRequired; }
    bool canRequestAds() const override { return true; }
    bool isConsentFormAvailable() const override { return false; }
    void loadConsentForm(std::function<void(std::unique_ptr<ConsentForm>, std::optional<AdError>)> done) override {
        sdk_.post([done = std::move(done)] { done(nullptr, AdError{"No consent form is needed"}); });
    }
    std::string testDeviceHashedId() const override { return {}; }

private:
    HouseAdsSdk& sdk_;
};

HouseAdsSdk::HouseAdsSdk(engine::World& world) : HouseAdsSdk(world, Timing{}) {}

HouseAdsSdk::HouseAdsSdk(engine::World& world, Timing timing)
    : world_(world), timing_(timing), consent_(std::make_unique<Consent>(*this)) {}

// Defaulted here, where Consent is a complete type, which the unique_ptr needs in order to delete
// it.
HouseAdsSdk::~HouseAdsSdk() = default;

float HouseAdsSdk::deviceScale() const { return PlatformUtility::ScreenScale(); }

AdSize HouseAdsSdk::landscapeAnchoredAdaptiveBannerSize(int widthDp) const {
    return deviceAnchoredAdaptiveBannerSize(widthDp);
}

AdSize HouseAdsSdk::fullWidthBannerSize() const { return deviceFullWidthBannerSize(); }

std::unique_ptr<BannerView> HouseAdsSdk::createBanner(const std::string&, AdSize size, AdPosition) {
    return std::make_unique<Banner>(*this, size);
}

void HouseAdsSdk::loadInterstitial(const std::string& unitId, std::function<void(InterstitialLoad)> done) {
    post([this, unitId, done = std::move(done)] {
        // The template is looked for when the poll runs, and no layout is built yet: present does
        // that on show and can still fail.
        if (!world_.templates().has(kInterstitialTemplate)) done({nullptr, AdError{kNoContent}});
        else done({std::make_unique<Interstitial>(*this, "house interstitial for " + unitId), {}});
    });
}

void HouseAdsSdk::loadRewarded(const std::string& unitId, std::function<void(RewardedLoad)> done) {
    post([this, unitId, done = std::move(done)] {
        if (!world_.templates().has(kRewardedTemplate)) done({nullptr, AdError{kNoContent}});
        else done({std::make_unique<Rewarded>(*this, "house film for " + unitId), {}});
    });
}

ConsentInformation& HouseAdsSdk::consent() { return *consent_; }

void HouseAdsSdk::post(std::function<void()> work) { due_.post(std::move(work)); }

// The time passed in is not used: the views keep their own clocks in HouseAdView::update.
void HouseAdsSdk::poll(double) { due_.drain(); }

engine::Node* HouseAdsSdk::canvas(const char* name, int sortingOrder) {
    engine::Node& root = world_.persistentRoot();
    // An existing canvas is returned as it is, so sortingOrder counts at the first call for a
    // name.
    if (engine::Node* n = root.find(name)) return n;
    engine::Node* n = root.addChild(name);
    n->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return n;
}

HouseAdView* HouseAdsSdk::present(const char* templateName, bool rewarded, AdError& why) {
    // closed() is asked too, because a view is marked closed before its close callback runs: the
    // next ad can be shown from that callback.
    if (HouseAdView* v = showing_.get(); v && !v->closed()) {
        why.message = "Another ad is on screen";
        return nullptr;
    }
    engine::Node* n = world_.templates().instantiate(templateName, canvas(kScreenCanvas, kScreenSortingOrder));
    if (!n) {
        why.message = kNoContent;
        return nullptr;
    }
    HouseAdView::Settings s;
    s.kind = rewarded ? HouseAdView::Kind::Rewarded : HouseAdView::Kind::Interstitial;
    s.autoCloseSeconds = timing_.interstitialAutoClose;
    s.filmSeconds = timing_.filmSeconds;
    s.endHoldSeconds = timing_.filmEndHold;
    auto* view = n->addComponent<HouseAdView>(s);
    showing_ = view;
    return view;
}

}  // namespace Velorin::Helper::Ads
