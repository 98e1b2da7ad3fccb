/*
 * Runs the three buttons beside a stored train: it finds them by child name, passes their clicks
 * to the train's host, and slides and fades them in and out. awake() collects the parts and
 * start() puts them in the hidden state, from which Show() and Hide() move them by fixed offsets.
 * Because the offsets are relative, the current position is itself the state, and the calls have
 * to alternate.
 */
#include "composition/train_edit_button.h"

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
namespace {

// Gives a null node back as null, so a template without one of the buttons still works.
engine::Button* buttonOf(engine::Node* n) {
    if (!n) return nullptr;
    if (auto* b = n->getComponent<engine::Button>()) return b;
    return n->addComponent<engine::Button>();
}

void nudge(engine::RectTransform* rt, float dx) {
    if (rt) rt->anchoredPosition.x += dx;
}

}  // namespace

void TrainEditButton::awake() {
    rect = engine::RectTransform::of(node());
    group_ = node()->getComponent<engine::CanvasGroup>();
    if (!group_) group_ = node()->addComponent<engine::CanvasGroup>();
    engine::Node* up = node()->find("UpperButton");
    engine::Node* down = node()->find("LowerButton");
    engine::Node* minus = node()->find("MinusButton");
    upperButttonRT = up ? engine::RectTransform::of(up) : nullptr;
    lowerButttonRT = down ? engine::RectTransform::of(down) : nullptr;
    minusButttonRT = minus ? engine::RectTransform::of(minus) : nullptr;
    // On long screens the pairs move 60 further apart, before start() adds its inset; later
    // offsets build on this position.
    if (PlatformUtility::IsLongerThan16to9()) {
        nudge(upperButttonRT, -kLongScreenShift);
        nudge(lowerButttonRT, -kLongScreenShift);
        nudge(minusButttonRT, kLongScreenShift);
    }
    upper_ = buttonOf(up);
    lower_ = buttonOf(down);
    if (upper_) upper_->onClick.add([this] { actionUpper(); });
    if (lower_) lower_->onClick.add([this] { actionLower(); });
    if (engine::Button* m = buttonOf(minus)) m->onClick.add([this] { actionMinus(); });
}

void TrainEditButton::start() {
    group_->alpha = 0.0f;
    // With up and down laid out at x, they wait at x + 10; Show() takes them to x - 10 and Hide()
    // back to x + 10. Delete mirrors this.
    nudge(upperButttonRT, kHiddenInset);
    nudge(lowerButttonRT, kHiddenInset);
    nudge(minusButttonRT, -kHiddenInset);
}

// The alpha is a target but by is a distance: a second Show() in a row would leave the alpha at 1
// and push the buttons another 20 outward.
void TrainEditButton::slide(float by, float toAlpha) {
    engine::TweenManager* tweens = editorTweens(*this);
    // Without a tween manager the end state is applied at once, with the same offsets.
    if (!tweens) {
        group_->alpha = toAlpha;
        nudge(upperButttonRT, by);
        nudge(lowerButttonRT, by);
        nudge(minusButttonRT, -by);
        return;
    }
    tweens->to<float>([this] { return group_->alpha; }, [this](float a) { group_->alpha = a; }, toAlpha, kShowSeconds)
        .setEase(engine::Ease::Linear)
        .setTarget(node());
    auto move = [&](engine::RectTransform* rt, float dx) {
        if (!rt) return;
        // The inner lambdas copy rt because the tween runs on after this function has returned.
        tweens->to<float>([rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, dx,
                          kShowSeconds)
            .setRelative()
            .setEase(engine::Ease::OutQuint)
            .setTarget(rt->node());
    };
    move(upperButttonRT, by);
    move(lowerButttonRT, by);
    move(minusButttonRT, -by);
}

void TrainEditButton::Show() { slide(-animX, 1.0f); }
void TrainEditButton::Hide() { slide(animX, 0.0f); }

float TrainEditButton::alpha() const { return group_ ? group_->alpha : 1.0f; }

void TrainEditButton::actionUpper() {
    Train2D* t = train2D.get();
    // A click does nothing when there is no train or the train has no host.
    if (TrainEditorHost* h = t ? t->host : nullptr) h->upperTrain(t);
}

void TrainEditButton::actionLower() {
    Train2D* t = train2D.get();
    if (TrainEditorHost* h = t ? t->host : nullptr) h->lowerTrain(t);
}

void TrainEditButton::actionMinus() {
    Train2D* t = train2D.get();
    if (TrainEditorHost* h = t ? t->host : nullptr) h->deleteTrain(t);
}

// Delete isn't covered, so its state stays as it was.
void TrainEditButton::SetBtnState(bool isUsableUpper, bool isUsableLower) {
    if (upper_) upper_->interactable = isUsableUpper;
    if (lower_) lower_->interactable = isUsableLower;
}

bool TrainEditButton::GetBtnStateUpper() const { return upper_ && upper_->interactable; }
bool TrainEditButton::GetBtnStateLower() const { return lower_ && lower_->interactable; }

void TrainEditButton::SetCanvasPosition() {
    Train2D* t = train2D.get();
    // Only the train's height is used; x is fixed at 0, so the buttons don't follow the train
    // sideways.
    if (t) placeOverWorldPoint(t->host, rect, {0.0f, t->node()->position().y, 0.0f});
}

}  // namespace Velorin::Kivuto
