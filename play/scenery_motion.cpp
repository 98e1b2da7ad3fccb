/*
 * Replaces one of a node's local Euler angles, by tween or at once; the other two keep the values
 * read at the call.
 */
#include "play/scenery_motion.h"

#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto {

void turnLocalAxis(engine::Node* node, int axis, float degrees, float duration, engine::Ease ease) {
    if (!node) return;
    glm::vec3 e = node->localEulerAngles();
    e[axis] = degrees;
    engine::TweenManager* tm = engine::tweensOf(node);
    if (!tm || duration <= 0.0f) {
        // A tween still running would overwrite the angle set here.
        if (tm) tm->kill(node);
        node->setLocalEulerAngles(e);
        return;
    }
    engine::tweenLocalRotate(*tm, node, e, duration).setEase(ease);
}

}  // namespace Velorin::Kivuto
