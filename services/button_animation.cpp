/*
 * Gives a button an endless fade and a bounce when pushed, and runs its list of callbacks. start
 * sets up the fade if it is wanted; pushButton runs the callbacks at once or, with callBackOnPush
 * off, after the bounce and a delay. The later steps check their references first, as the objects
 * may be gone by then.
 */
#include "services/button_animation.h"

#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"

namespace Velorin::Kivuto {

void ButtonAnimation::start() {
    rectTransform = node()->getComponent<engine::RectTransform>();
    engine::TweenManager* tweens = engine::tweensOf(node());
    if (repeatFade == 0 || !repeatFadeTransform || !tweens) return;
    engine::Node* target = repeatFadeTransform.get();
    auto* group = target->getComponent<engine::CanvasGroup>();
    if (!group) group = target->addComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> ref = group;
    // The fade starts from the group's present alpha and swings between that and kFadeTo without
    // end.
    pulse_ = tweens->to<float>([ref] { return ref ? ref->alpha : 0.0f; },
                               [ref](float a) {
                                   if (ref) ref->alpha = a;
                               },
                               kFadeTo, kFadeSeconds)
                 .setEase(engine::Ease::InCubic)
                 .setLoops(-1, engine::LoopType::Yoyo)
                 .setTarget(group);
}

void ButtonAnimation::pushButton() {
    if (callBackOnPush) runCallBack();
    engine::TweenManager* tweens = engine::tweensOf(node());
    engine::World* w = world();
    engine::Ref<ButtonAnimation> self = this;
    auto afterPush = [self, w] {
        if (!self || !w) return;
        w->scheduler().delayedCall(
            kAfterPushSeconds,
            [self] {
                // The flag is read again when the delay ends; if set, the push itself is taken to
                // have run the callbacks.
                if (self && !self->callBackOnPush) self->runCallBack();
            },
            {.realTime = true, .owner = self.get()});
    };
    // Without a tween manager the bounce is left out, but the delayed callbacks still come.
    if (!tweens) {
        afterPush();
        return;
    }
    // The target follows the present x scale. Two Yoyo loops go there and back, so the button ends
    // at the scale it began with, and only then does afterPush run.
    const float to = node()->localScale().x * kPushScale;
    engine::tweenLocalScale(*tweens, node(), to, kPushSeconds)
        .setEase(engine::Ease::OutSine)
        .setLoops(2, engine::LoopType::Yoyo)
        .onComplete(afterPush);
}

void ButtonAnimation::runCallBack() {
    // A copy: an action may change the list.
    const auto actions = callBack;
    for (const auto& a : actions)
        if (a) a();
}

}  // namespace Velorin::Kivuto
