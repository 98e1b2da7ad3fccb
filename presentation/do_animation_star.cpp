/*
 * Resets the star's pose on each activation, then plays two legs back to back on one sequence. The
 * tweens start from the node's current values, so the reset has to come first.
 */
#include "presentation/do_animation_star.h"

#include "engine/core/node.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void DoAnimationStar::onEnable() {
    // Ends a run still in hand before its node is posed again.
    seq_.kill();
    engine::Node* star = node()->find("StarFig");
    if (!star) return;
    fx::setPosition(star, glm::vec2(0.0f));
    fx::setAlpha(star, 0.15f);
    fx::setScale(star, glm::vec3(1.0f));
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    const auto circ = engine::Ease::OutCirc;
    seq_ = tw->sequence();
    seq_.insert(0.0f, fx::moveAxisTo(*tw, star, 1, 160.0f, kRise).setEase(circ));
    seq_.insert(0.0f, fx::fadeTo(*tw, star, 1.0f, kRise).setEase(circ));
    seq_.insert(0.0f, fx::scaleTo(*tw, star, 1.0f, kRise).setEase(circ));
    // The second leg starts when the first ends, at 0.54 s, and carries on from height 160. The
    // whole effect is over at 0.915 s.
    seq_.insert(kRise, fx::moveAxisTo(*tw, star, 1, 220.0f, kFade).setEase(circ));
    seq_.insert(kRise, fx::fadeTo(*tw, star, 0.0f, kFade).setEase(engine::Ease::OutCubic));
    seq_.insert(kRise, fx::scaleTo(*tw, star, 0.2f, kFade).setEase(circ));
    seq_.setTarget(node());
    seq_.play();
}

void DoAnimationStar::onDisable() {
    seq_.kill();
    seq_.reset();
}

}  // namespace Velorin::Kivuto
