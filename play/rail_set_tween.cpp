/*
 * Lifts a node 2 units along local y and tweens it back to the place it had at the call; without a
 * tween manager it stays put.
 */
#include "play/rail_set_tween.h"

#include "engine/core/node.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto {

void RailSetTween::RailTween() {
    engine::Node* n = node();
    engine::TweenManager* tm = engine::tweensOf(n);
    if (!n || !tm) return;
    const glm::vec3 place = n->localPosition();
    tm->kill(n);
    n->setLocalPosition(place + glm::vec3(0.0f, 2.0f, 0.0f));
    engine::tweenLocalMove(*tm, n, place, 0.6f).setEase(engine::Ease::OutQuint);
}

}  // namespace Velorin::Kivuto
