/*
 * Poses both nodes at once on activation, then lays their tweens on a single timeline measured
 * from the landing at 0.208 s. The nodes are resolved in awake, and either may be absent: its
 * tweens are then left out and the other still plays. Deactivation kills the timeline.
 */
#include "presentation/do_animation_rarity_star.h"

#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void DoAnimationRarityStar::awake() {
    // A node set beforehand wins over the lookup by name.
    if (!starRT) starRT = node()->find("Star");
    if (!starAlterRT) starAlterRT = node()->find("StarAlter");
    fx::setAlpha(starRT.get(), 0.0f);
    fx::setAlpha(starAlterRT.get(), 0.0f);
}

void DoAnimationRarityStar::onEnable() {
    seq_.kill();
    engine::Node* star = starRT.get();
    engine::Node* echo = starAlterRT.get();
    // The start pose at once, so a star shown by an earlier play does not stand there
    // through the delay.
    fx::setAlpha(star, 0.0f);
    fx::setScale(star, glm::vec3(3.0f));
    fx::setAlpha(echo, 0.0f);
    fx::setScale(echo, glm::vec3(1.0f));
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    const auto lin = engine::Ease::Linear;
    seq_ = tw->sequence();
    if (star) {
        seq_.insert(0.0f, fx::scaleFromTo(*tw, star, 3.0f, 1.0f, kLand).setEase(lin));
        seq_.insert(0.0f, fx::fadeFromTo(*tw, star, 0.0f, 1.0f, kLand).setEase(lin));
        // The bounce peaks at 0.333 s and settles at 0.416 s.
        seq_.insert(kLand, fx::scaleTo(*tw, star, 1.1f, 0.125f));
        seq_.insert(kLand + 0.125f, fx::scaleTo(*tw, star, 1.0f, 0.083f));
    }
    if (echo) {
        // A zero-length fade lights the echo at the landing. Its growth starts from the current
        // scale, which is why the pose above sets it to 1.
        seq_.insert(kLand, fx::fadeTo(*tw, echo, kEchoAlpha, 0.0f));
        seq_.insert(kLand, fx::scaleTo(*tw, echo, kEchoScale, 0.416f).setEase(engine::Ease::OutSine));
        seq_.insert(kLand, fx::fadeFromTo(*tw, echo, kEchoAlpha, 0.0f, 0.416f).setEase(engine::Ease::OutCubic));
    }
    // The delay sits on the whole sequence, so the times above stay relative to its start.
    seq_.setDelay(delay).setTarget(node());
    seq_.play();
}

void DoAnimationRarityStar::onDisable() {
    seq_.kill();
    seq_.reset();
}

}  // namespace Velorin::Kivuto
