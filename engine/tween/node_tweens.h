// Ready-made tweens of a Node's transform, each bound to the node (it stops when the node is
// destroyed, and TweenManager::kill(node) reaches it).
//
//   tweenLocalMove(tweens, rail, {0, 2, 0}, 0.6f).from(true);   // drops in from 2 above
//   tweenLocalRotate(tweens, disc, {0, 0, -1000}, 4.0f, RotateMode::FastBeyond360);
//   tweenLocalScale(tweens, flare, 1.12f, 0.25f).setEase(Ease::OutQuad);
#pragma once
#include <glm/glm.hpp>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

enum class RotateMode : std::uint8_t {
    Fast,           // the short way round (at most 180 degrees per axis)
    FastBeyond360,  // straight from the current angles to the given ones, whole turns included
};

Tween tweenLocalMove(TweenManager& tweens, Node* node, const glm::vec3& to, float duration);
// One axis of the local position (0 = x, 1 = y, 2 = z); the other two are left alone.
Tween tweenLocalMoveAxis(TweenManager& tweens, Node* node, int axis, float to, float duration);
Tween tweenMove(TweenManager& tweens, Node* node, const glm::vec3& worldTo, float duration);
// Local rotation by Euler angles in degrees (the engine's z, x, y order).
Tween tweenLocalRotate(TweenManager& tweens, Node* node, const glm::vec3& eulerTo, float duration,
                       RotateMode mode = RotateMode::Fast);
Tween tweenLocalRotation(TweenManager& tweens, Node* node, const glm::quat& to, float duration);  // slerped
Tween tweenLocalScale(TweenManager& tweens, Node* node, const glm::vec3& to, float duration);
Tween tweenLocalScale(TweenManager& tweens, Node* node, float to, float duration);  // same on every axis

}  // namespace engine
