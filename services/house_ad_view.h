// One of our own ads on screen, on the root of its layout (templates "HouseAdBanner",
// "HouseAdInterstitial", "HouseAdRewardedFilm"): it keeps the banner strip at its height in
// pixels, closes the interstitial card on its "Close" button or by itself after a while, and
// runs the rewarded film: the train "Film/Train" crosses the screen while "Progress/Fill"
// fills, then "Star" shows, the reward is paid and the film closes. Time is real time, so a
// paused game does not hold an ad open. Tells its owner through the three callbacks.
//
//   auto* v = layoutRoot->addComponent<HouseAdView>(HouseAdView::Settings{.kind = HouseAdView::Kind::Rewarded});
//   v->onRewarded = [] { ... };  v->onClosed = [] { ... };
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Velorin::Helper::Ads {

class HouseAdView : public engine::Component {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    struct Settings {
        Kind kind = Kind::Interstitial;
        float heightInPixels = 0.0f;      // banner
        float autoCloseSeconds = 8.0f;    // interstitial; 0: only the button closes it
        float filmSeconds = 6.0f;         // rewarded: the train's run in
        float endHoldSeconds = 2.5f;      // rewarded: the star after the film, then the close
        float bannerLoopSeconds = 12.0f;  // banner: the little train's run along the strip
    };

    explicit HouseAdView(Settings settings) : settings(settings) {}

    Settings settings;

    std::function<void()> onOpened;
    std::function<void()> onRewarded;
    std::function<void()> onClosed;

    float elapsed() const { return elapsed_; }
    bool opened() const { return opened_; }
    bool rewarded() const { return rewarded_; }
    bool closed() const { return closed_; }

    // Closes with the closed event (the button, the end of the film).
    void close();
    // Takes the view away without any event (its ad was destroyed).
    void dismiss();

    void awake() override;
    void update() override;

private:
    void stepBanner();
    void stepFilm();

    engine::RectTransform* rect_ = nullptr;
    engine::RectTransform* film_ = nullptr;
    engine::RectTransform* train_ = nullptr;
    glm::vec2 trainBase_{0.0f};
    engine::RectTransform* smoke_[3] = {nullptr, nullptr, nullptr};
    engine::Image* progress_ = nullptr;
    engine::RectTransform* star_ = nullptr;
    float elapsed_ = 0.0f;
    bool opened_ = false;
    bool rewarded_ = false;
    bool closed_ = false;
};

}  // namespace Velorin::Helper::Ads
