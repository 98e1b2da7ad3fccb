#include "presentation/btn_animation.h"

#include "engine/core/node.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void BtnAnimation::awake() {
    button = node()->getComponent<engine::Button>();
    rectTransform = node()->getComponent<engine::RectTransform>();
    if (!button) return;
    engine::Ref<BtnAnimation> self = this;
    listener_ = button->onClick.add([self] {
        if (self) self->press();
    });
}

void BtnAnimation::onDestroy() {
    if (button && listener_) button->onClick.remove(listener_);
    listener_ = 0;
}

void BtnAnimation::press() {
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw || !rectTransform) {
        onClick.invoke();
        return;
    }
    // Quick taps overlap their dips; each goes down from and back to the same resting
    // height, so the button never creeps away.
    if (running_ == 0) restY_ = rectTransform->anchoredPosition.y;
    ++running_;
    engine::Ref<BtnAnimation> self = this;
    engine::Sequence seq = tw->sequence();
    seq.append(fx::moveAxisTo(*tw, node(), 1, restY_ - kDip, kHalfSeconds));
    seq.append(fx::moveAxisTo(*tw, node(), 1, restY_, kHalfSeconds));
    seq.onComplete([self] {
        if (self) self->onClick.invoke();
    });
    // Runs after the completion too, and when the dip is stopped from outside.
    seq.onKill([self] {
        if (self) --self->running_;
    });
    seq.setTarget(node());
    seq.play();
}

}  // namespace Velorin::Kivuto
