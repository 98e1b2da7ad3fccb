/*
 * Fades in a button next to a train, keeps it swaying, and passes its click to the train's host.
 * The horizontal place is the sum of two parts: rowX_, taken from the train's row in
 * SetCanvasPosition(), and offsetX_, driven by the tweens. Keeping them apart lets the row be
 * placed anew while the sway runs. awake() must come before start(), which fades the group found
 * or added there.
 */
#include "composition/train_select_button.h"

#include "composition/editor_button_placement.h"
#include "composition/editor_tweens.h"
#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {

void TrainSelectButton::awake() {
    rect = engine::RectTransform::of(node());
    group_ = node()->getComponent<engine::CanvasGroup>();
    if (!group_) group_ = node()->addComponent<engine::CanvasGroup>();
    engine::Node* select = node()->find("SelectButton");
    if (select && PlatformUtility::IsLongerThan16to9()) engine::RectTransform::of(select)->anchoredPosition.x -= kLongScreenShift;
    engine::Button* b = select ? select->getComponent<engine::Button>() : nullptr;
    // Without a "SelectButton" child that carries a button, the click is taken from this node's
    // own.
    if (!b) b = node()->getComponent<engine::Button>();
    if (b) b->onClick.add([this] { actionSelect(); });
    group_->alpha = 0.0f;
    setOffsetX(kStartOffset);
}

void TrainSelectButton::start() {
    engine::TweenManager* tweens = editorTweens(*this);
    if (!tweens) {
        group_->alpha = 1.0f;
        setOffsetX(kStartOffset + kRise);
        return;
    }
    const float delay = isCreatedAtStart ? kDelayAfterCreate : kDelay;
    tweens->to<float>([this] { return group_->alpha; }, [this](float a) { group_->alpha = a; }, 1.0f, kFadeSeconds)
        .setEase(engine::Ease::Linear)
        .setDelay(delay)
        .setTarget(node());
    // Relative to the start offset: -18 + 24 ends at 6, the same place the branch without tweens
    // sets directly.
    tweens->to<float>([this] { return offsetX_; }, [this](float x) { setOffsetX(x); }, kRise, kFadeSeconds)
        .setRelative()
        .setEase(engine::Ease::Linear)
        .setDelay(delay)
        .setTarget(node())
        .onComplete([this, tweens] {
            // Starts only when the rise is over, as both write offsetX_. The sway of -12 swings it
            // between 6 and -6.
            tweens->to<float>([this] { return offsetX_; }, [this](float x) { setOffsetX(x); }, kSway, kSwaySeconds)
                .setRelative()
                .setEase(engine::Ease::Linear)
                .setLoops(kSwayLoops, engine::LoopType::Yoyo)
                .setTarget(node());
        });
}

void TrainSelectButton::setOffsetX(float x) {
    offsetX_ = x;
    if (rect) rect->setLocalPosition({rowX_ + offsetX_, rect->localPosition().y});
}

void TrainSelectButton::actionSelect() {
    Train2D* t = train2D.get();
    if (TrainEditorHost* h = t ? t->host : nullptr) h->actionPanelSelectTrainsSelectTrain(t);
}

void TrainSelectButton::SetCanvasPosition() {
    Train2D* t = train2D.get();
    if (!t || !rect) return;
    // A fixed place across the screen, at the train's height.
    placeOverWorldPoint(t->host, rect, {0.0f, t->node()->position().y, 0.0f});
    // Read before the offset is added back, or the offset would be counted twice.
    rowX_ = rect->localPosition().x;
    setOffsetX(offsetX_);
}

}  // namespace Velorin::Kivuto
