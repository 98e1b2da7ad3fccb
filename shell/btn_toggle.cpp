/*
 * Moves the switch between its two looks and reports each change. ToOn and ToOff both go through
 * slide, which either sets knob, track and words at once or builds one tween sequence held in
 * move_; they then store isOn and call onChange. toggle plays the click and picks the opposite
 * state from isOn.
 */
#include "shell/btn_toggle.h"

#include "engine/core/node.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {
namespace {

void setAlpha(const engine::Ref<engine::CanvasGroup>& g, float a) {
    if (g) g->alpha = a;
}

}  // namespace

void BtnToggle::slide(bool on, bool animation, float offLabelAt) {
    // A second change during a running slide would otherwise leave two sequences writing the same
    // position and alphas.
    move_.kill();
    const float knobX = on ? kKnobX : -kKnobX;
    const float blue = on ? 1.0f : 0.0f;
    const float onLabel = on ? 1.0f : 0.0f;
    const float offLabel = on ? 0.0f : 1.0f;
    engine::TweenManager* tweens = engine::tweensOf(node());
    // Without a tween manager the end values are set directly, so the switch still reaches the
    // requested look.
    if (!animation || !tweens) {
        if (RT_handle) RT_handle->anchoredPosition.x = knobX;
        setAlpha(CG_toggle_blue, blue);
        setAlpha(CG_toggle_text_on, onLabel);
        setAlpha(CG_toggle_text_off, offLabel);
        return;
    }
    engine::Ref<engine::RectTransform> knob = RT_handle;
    engine::Ref<engine::CanvasGroup> lit = CG_toggle_blue, onText = CG_toggle_text_on, offText = CG_toggle_text_off;
    move_ = tweens->sequence().setTarget(node());
    if (knob)
        move_.insert(0.0f, tweens->to<float>([knob] { return knob ? knob->anchoredPosition.x : 0.0f; },
                                             [knob](float x) {
                                                 if (knob) knob->anchoredPosition.x = x;
                                             },
                                             knobX, kSlideSeconds)
                               .setEase(engine::Ease::Linear));
    if (lit)
        move_.insert(0.0f, tweens->to<float>([lit] { return lit ? lit->alpha : 0.0f; }, [lit](float a) { setAlpha(lit, a); },
                                             blue, kSlideSeconds)
                               .setEase(engine::Ease::Linear));
    // The words swap while the knob passes the middle.
    move_.insertCallback(kLabelDelay, [onText, onLabel] { setAlpha(onText, onLabel); });
    // Turning on calls this at 0.05 + 0.02 = 0.07 s, turning off at 0.05 + 0.05 = 0.1 s, just as
    // the knob arrives.
    move_.insertCallback(offLabelAt, [offText, offLabel] { setAlpha(offText, offLabel); });
    move_.play();
}

void BtnToggle::ToOn(bool animation) {
    slide(true, animation, kLabelDelay + kOnLabelGap);
    // Stored before onChange runs, so a listener that reads isOn sees the new state, though the
    // knob may still be moving.
    isOn = true;
    if (onChange) onChange(true);
}

void BtnToggle::ToOff(bool animation) {
    slide(false, animation, kLabelDelay + kOffLabelGap);
    isOn = false;
    if (onChange) onChange(false);
}

void BtnToggle::toggle() {
    if (SoundManager* s = SoundManager::Instance()) s->playSE("SE901_common_btn_default");
    if (isOn) ToOff(true);
    else ToOn(true);
}

}  // namespace Velorin::Kivuto
