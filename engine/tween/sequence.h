// A timeline of tweens, intervals and callbacks, played as one tween.
//
//   Sequence s = tweens.sequence();
//   s.append(fadeIn)                 // 0 .. 0.5
//    .join(slideIn)                  // starts with fadeIn
//    .appendInterval(0.2f)           // pause
//    .appendCallback([] { ... })     // at 0.7
//    .insert(0.1f, sparkle)          // at 0.1, whatever came before
//    .setEase(Ease::InOutSine)       // the timeline as a whole
//    .setLoops(2, LoopType::Yoyo)
//    .play();                        // sequences start only when told (see TweenSettings)
//
// Nested tweens are driven by the sequence alone: they stop running on their own, their
// start values are taken when the sequence first reaches them, and killing the sequence kills
// them. Contents are fixed once the sequence has run.
#pragma once
#include "engine/tween/tween.h"

namespace engine {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    Sequence& append(const TweenHandle& tween);   // at the current end
    Sequence& prepend(const TweenHandle& tween);  // at 0, everything else moves later
    Sequence& join(const TweenHandle& tween);     // with the tween added last
    Sequence& insert(float atSeconds, const TweenHandle& tween);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenManager;
    Sequence(TweenManager* mgr, std::weak_ptr<char> alive, std::uint32_t index, std::uint32_t gen)
        : TweenOptions(mgr, std::move(alive), index, gen) {}
};

}  // namespace engine
