/*
 * Drives the moves, fades, scales and turns of scene nodes through the tween manager, and writes
 * the end value at once when none is set. slideIn and fadeIn only put the node in its start state;
 * moveTo and fadeTo do the rest. A null node gives an empty tween.
 */
#include "miles/mile_motion.h"

#include "presentation/fx_tweens.h"

namespace Velorin::Kivuto {

using engine::Node;
using engine::Tween;

glm::vec2 MileMotion::home(Node* n) {
    for (const auto& [node, at] : homes_)
        if (node == n) return at;
    // The first call must come while the node still stands in its layout place, since whatever
    // position it has now is kept for good.
    const glm::vec2 at = fx::position(n);
    homes_.emplace_back(n, at);
    return at;
}

void MileMotion::placeAt(Node* n, glm::vec2 offset) {
    if (n) fx::setPosition(n, home(n) + offset);
}

Tween MileMotion::slideIn(Node* n, glm::vec2 from, float seconds, engine::Ease ease) {
    if (!n) return {};
    const glm::vec2 to = home(n);
    // With a home of (100, 50) and from (-20, 0) the node jumps to (80, 50) and travels back to
    // (100, 50).
    fx::setPosition(n, to + from);
    return moveTo(n, to, seconds, ease);
}

Tween MileMotion::fadeIn(Node* n, float seconds, engine::Ease ease) {
    if (!n) return {};
    fx::setAlpha(n, 0.0f);
    return fadeTo(n, 1.0f, seconds, ease);
}

Tween MileMotion::fadeTo(Node* n, float to, float seconds, engine::Ease ease) {
    if (!n) return {};
    if (!tweens) {
        fx::setAlpha(n, to);
        return {};
    }
    return fx::fadeTo(*tweens, n, to, seconds).setEase(ease);
}

Tween MileMotion::moveTo(Node* n, glm::vec2 to, float seconds, engine::Ease ease) {
    if (!n) return {};
    if (!tweens) {
        fx::setPosition(n, to);
        return {};
    }
    return fx::moveTo(*tweens, n, to, seconds).setEase(ease);
}

Tween MileMotion::scaleTo(Node* n, float to, float seconds, engine::Ease ease) {
    if (!n) return {};
    if (!tweens) {
        fx::setScale(n, glm::vec3(to));
        return {};
    }
    return fx::scaleTo(*tweens, n, to, seconds).setEase(ease);
}

Tween MileMotion::rotateTo(Node* n, float degrees, float seconds, engine::Ease ease) {
    if (!n) return {};
    if (!tweens) {
        fx::setRotationZ(n, degrees);
        return {};
    }
    return fx::rotateZTo(*tweens, n, degrees, seconds).setEase(ease);
}

}  // namespace Velorin::Kivuto
