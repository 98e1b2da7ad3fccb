// The full-screen cover around scene changes, and the loading scene's animation of a
// bobbing train and a wave of hopping letters.
//
//   transition->HideCallBack = [this] { startIntro(); };
//   transition->HideCover(true);                 // fades out in 0.3 s, then the callback
//   transition->ShowCover(false);                // opaque at once, no callback
//   transition->DoAnimationLoading();            // loading scene, until it unloads
//   Transition* t = Transition::attach(buildCoverLayout(canvas));   // on a scene's cover
#pragma once
#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

struct CoverLayout;

class Transition : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kLoops = 1000;
    static constexpr float kTrainHigh = 7.7f;
    static constexpr float kTrainLow = 4.7f;
    static constexpr float kTrainStepSeconds = 0.15f;
    static constexpr float kWordHop = 15.0f;
    static constexpr float kWordHopSeconds = 0.1f;
    static constexpr float kWordDelayStep = 0.13f;
    static constexpr int kWordCount = 10;

    engine::Ref<engine::CanvasGroup> CoverCanvasGroup;
    engine::Ref<engine::RectTransform> Train;
    engine::Ref<engine::RectTransform> Text;
    std::array<engine::Ref<engine::RectTransform>, kWordCount> Words;
    std::function<void()> ShowCallBack;
    std::function<void()> HideCallBack;

    // The transition of a built cover, its parts filled in; opaque at once.
    static Transition* attach(const CoverLayout& cover);

    void ShowCover(bool withFade);
    void HideCover(bool withFade);
    void DoAnimationLoading();
    // One letter's hop after a wait; started.
    engine::Sequence GetSequenceWordAnimation(engine::RectTransform* w, float delay);

    bool isFading() const { return fade_.isPlaying(); }

private:
    void fadeTo(float alpha, bool withFade, bool show);

    engine::Tween fade_;
    engine::Sequence trainLoop_;
    engine::Sequence wordLoop_;
};

}  // namespace Velorin::Kivuto
