/*
 * Drives one ad layout from a clock of unscaled time. awake finds the layout's parts by name, and
 * update either moves the banner train or walks a full-screen ad through its events. A missing
 * part leaves its pointer null and its motion is skipped, while the clock and the events go on. An
 * ad ends by close, which reports it, or by dismiss, which stays silent; closed_ makes either one
 * final.
 */
#include "services/house_ad_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Helper::Ads {
namespace {

engine::RectTransform* rectAt(engine::Node* root, const char* path) {
    engine::Node* n = root->find(path);
    return n ? n->getComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void HouseAdView::awake() {
    engine::Node* root = node();
    rect_ = engine::RectTransform::of(root);
    film_ = rectAt(root, "Film");
    train_ = rectAt(root, settings.kind == Kind::Banner ? "Train" : "Film/Train");
    if (train_) trainBase_ = train_->anchoredPosition;
    for (int i = 0; i < 3; ++i) smoke_[i] = rectAt(root, ("Film/Smoke" + std::to_string(i + 1)).c_str());
    if (engine::Node* fill = root->find("Progress/Fill")) progress_ = fill->getComponent<engine::Image>();
    if (settings.kind == Kind::Rewarded) star_ = rectAt(root, "Star");
    if (star_) star_->node()->setActive(false);
    // Wired for any kind whose layout has the button; on a rewarded film, a press before
    // filmSeconds closes the ad with no reward.
    if (engine::Node* closeNode = root->find("Close"))
        if (auto* button = closeNode->getComponent<engine::Button>()) button->onClick.add([this] { close(); });
    if (settings.kind == Kind::Banner) stepBanner();
    else if (settings.kind == Kind::Rewarded) stepFilm();
}

void HouseAdView::update() {
    if (closed_) return;
    if (settings.kind == Kind::Banner) {
        elapsed_ += world()->time().unscaledDeltaTime;
        stepBanner();
        return;
    }
    // Opened once the view has been on screen for a frame, as an SDK answers after show.
    if (!opened_) {
        opened_ = true;
        if (auto cb = onOpened) cb();
        return;
    }
    elapsed_ += world()->time().unscaledDeltaTime;
    if (settings.kind == Kind::Interstitial) {
        if (settings.autoCloseSeconds > 0.0f && elapsed_ >= settings.autoCloseSeconds) close();
        return;
    }
    stepFilm();
    // Tested before the close: the defaults pay at 6 s and close at 8.5 s, and one long frame from
    // 5.9 to 9.0 still pays, then closes.
    if (!rewarded_ && elapsed_ >= settings.filmSeconds) {
        rewarded_ = true;
        if (star_) star_->node()->setActive(true);
        if (auto cb = onRewarded) cb();
    }
    if (elapsed_ >= settings.filmSeconds + settings.endHoldSeconds) close();
}

void HouseAdView::stepBanner() {
    if (!rect_) return;
    const engine::Canvas* canvas = rect_->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // sizeDelta is in canvas units: 96 pixels at a scale factor of 1.5 give 64. Set on each step,
    // so the strip follows a change of canvas scale.
    if (scale > 0.0f && settings.heightInPixels > 0.0f) rect_->sizeDelta.y = settings.heightInPixels / scale;
    if (!train_) return;
    // The little train runs along the strip and comes round again.
    const float width = rect_->size().x;
    const float loop = settings.bannerLoopSeconds;
    const float t = loop > 0.0f ? std::fmod(elapsed_, loop) / loop : 0.0f;
    const float trainWidth = train_->size().x;
    // With a strip of 1000, a train of 200, a loop of 12 s and 15 s elapsed, t is 0.25 and the
    // offset from trainBase_ is -600 + 300 = -300.
    train_->anchoredPosition.x = trainBase_.x - 0.5f * (width + trainWidth) + t * (width + trainWidth);
}

void HouseAdView::stepFilm() {
    const float p = settings.filmSeconds > 0.0f ? std::clamp(elapsed_ / settings.filmSeconds, 0.0f, 1.0f) : 1.0f;
    if (progress_) progress_->setFillAmount(p);
    if (!train_ || !film_) return;
    // From just off the left edge to the centre, slowing as it arrives; a gentle bob.
    const float width = film_->size().x;
    const float trainWidth = train_->size().x;
    // Halfway through the film p = 0.5 gives 0.75; with a film 1000 wide and a train of 200 the
    // offset is -600 + 450 = -150.
    const float eased = 1.0f - (1.0f - p) * (1.0f - p);
    const float startX = -0.5f * (width + trainWidth);
    const float bob = p < 1.0f ? std::abs(3.0f * std::sin(elapsed_ * 18.0f)) : 0.0f;
    train_->anchoredPosition = trainBase_ + glm::vec2(startX + eased * (0.0f - startX), bob);
    // Puffs rise from the chimney and fade, one after another.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* s = smoke_[i];
        if (!s) continue;
        // A puff lasts about 0.71 s, and the three run a third of a cycle apart.
        const float phase = std::fmod(elapsed_ * 1.4f + static_cast<float>(i) / 3.0f, 1.0f);
        s->anchoredPosition = train_->anchoredPosition + glm::vec2(0.28f * trainWidth - 40.0f * phase,
                                                                  0.45f * train_->size().y + 90.0f * phase);
        s->scale = glm::vec3(0.6f + 0.8f * phase);
        if (auto* group = s->node()->getComponent<engine::CanvasGroup>()) group->alpha = 1.0f - phase;
    }
}

void HouseAdView::close() {
    if (closed_) return;
    // Set before the callback, so a second press or a call back into the view cannot report the
    // close twice. The callback runs from a copy because its owner may call dismiss, which clears
    // the original.
    closed_ = true;
    node()->destroy();
    if (auto cb = onClosed) cb();
}

void HouseAdView::dismiss() {
    onOpened = onRewarded = onClosed = nullptr;
    if (closed_) return;
    closed_ = true;
    node()->destroy();
}

}  // namespace Velorin::Helper::Ads
