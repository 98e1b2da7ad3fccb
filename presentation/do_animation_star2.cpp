/*
 * Loops a single sequence holding a wait, a flight and a rest. The star is resolved and enlarged
 * once in awake, and each activation builds the sequence anew.
 */
#include "presentation/do_animation_star2.h"

#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void DoAnimationStar2::awake() {
    if (!starFigRT) starFigRT = node()->find("StarAxis/Star");
    fx::setScale(starFigRT.get(), glm::vec3(1.2f));
}

void DoAnimationStar2::onEnable() {
    seq.kill();
    engine::Node* star = starFigRT.get();
    engine::TweenManager* tw = tweensFor(*this);
    if (!star || !tw) return;
    // A negative delay counts as 0.
    const float d = std::max(0.0f, delay);
    const auto ease = engine::Ease::OutQuad;
    seq = tw->sequence();
    // The wait is part of the sequence, so it repeats in each cycle; with a delay of 1 s a cycle
    // lasts 2.875 s.
    seq.appendInterval(d);
    seq.insert(d, fx::moveFromTo(*tw, star, {0.0f, 0.0f}, {kDistance, 0.0f}, kFlight).setEase(ease));
    seq.insert(d, fx::fadeFromTo(*tw, star, 1.0f, 0.0f, kFlight).setEase(ease));
    seq.insert(d, fx::rotateZTo(*tw, star, kTurn, kFlight).setEase(ease));
    seq.appendInterval(kRest);
    seq.setLoops(kCycles).setTarget(node());
    seq.play();
}

void DoAnimationStar2::onDisable() {
    seq.kill();
    seq.reset();
}

}  // namespace Velorin::Kivuto
