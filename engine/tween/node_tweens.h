// Ready-made tweens of a Node's transform, each bound to the node (it stops when the node is
// destroyed, and TweenManager::kill(node) reaches it), and the way components reach the
// tweens of their world.
//
//   if (auto* tweens = tweensOf(node())) tweenLocalScale(*tweens, node(), 1.2f, 0.2f);
//   tweenOn(*node(), [ref] { return ref->alpha; }, [ref](float a) { ref->alpha = a; }, 0.0f, 0.3f);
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

// The tween manager of the node's world; none when the node is in no world or the world
// runs no tweens.
TweenManager* tweensOf(const Node* node);

// A tween of any property, bound to the node so that it dies with it; an empty handle when
// the node's world runs no tweens.
template <class Get, class Set>
    requires std::invocable<Get>
Tween tweenOn(Node& node, Get get, Set set, std::decay_t<std::invoke_result_t<Get>> end, float duration) {
    TweenManager* tweens = tweensOf(&node);
    if (!tweens) return {};
    return tweens->to(std::move(get), std::move(set), end, duration).setTarget(&node);
}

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
