// The on/off switch of the settings dialog: a knob that slides right (on) or left (off)
// over a track that lights up blue, and the words ON and OFF swapping as it passes. A tap
// clicks and flips it; the scene hears every change through onChange.
//
//   toggle->ToOn(false);                       // as the setting stands, nothing heard
//   toggle->onChange = [](bool on) { Define::setIsSEOn(on); };
//   button->onClick.add([toggle] { toggle->toggle(); });
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

class BtnToggle : public engine::Component {
public:
    static constexpr float kKnobX = 51.5f;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kLabelDelay = 0.05f;
    static constexpr float kOnLabelGap = 0.02f;   // on: the off label goes this much later
    static constexpr float kOffLabelGap = 0.05f;  // off: the off label comes this much later

    engine::Ref<engine::RectTransform> RT_handle;
    engine::Ref<engine::CanvasGroup> CG_toggle_blue;
    engine::Ref<engine::CanvasGroup> CG_toggle_text_on;
    engine::Ref<engine::CanvasGroup> CG_toggle_text_off;
    bool isOn = true;
    std::function<void(bool)> onChange;

    void ToOn(bool animation);
    void ToOff(bool animation);
    void changeToOn() { ToOn(true); }
    void changeToOff() { ToOff(true); }
    // The click, then the other state.
    void toggle();

private:
    void slide(bool on, bool animation, float offLabelAt);

    engine::Sequence move_;
};

}  // namespace Velorin::Kivuto
