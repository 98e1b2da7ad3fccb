/*
 * Builds tweens of a node's transform from pairs of small getters and setters. The functions pass
 * their pair to nodeTween(), which starts the tween in the given manager and binds it to the node;
 * what differs is the property, the value type and, for Euler angles, the way round.
 */
#include "engine/tween/node_tweens.h"

#include <algorithm>

namespace engine {
namespace {
// Reads and writes through the node; with no node the tween runs but touches nothing.
template <class T, class Get, class Set>
Tween nodeTween(TweenManager& tweens, Node* node, Get get, Set set, const T& to, float duration) {
    // A null node still yields a running tween with the given duration.
    if (!node) return tweens.to<T>(nullptr, nullptr, to, duration);
    Tween t = tweens.to<T>([node, get] { return get(*node); }, [node, set](T v) { set(*node, v); }, to, duration);
    // Both lambdas hold the bare node pointer, so this binding is what stops them from being
    // called once the node is destroyed.
    t.setTarget(node);
    return t;
}
}  // namespace

TweenManager* tweensOf(const Node* node) {
    // A null node and a node in no world both give a null manager, so callers need just one check.
    World* world = node ? node->world() : nullptr;
    return world ? world->service<TweenManager>() : nullptr;
}

Tween tweenLocalMove(TweenManager& tweens, Node* node, const glm::vec3& to, float duration) {
    return nodeTween(
        tweens, node, [](const Node& n) { return n.localPosition(); },
        [](Node& n, const glm::vec3& v) { n.setLocalPosition(v); }, to, duration);
}

Tween tweenLocalMoveAxis(TweenManager& tweens, Node* node, int axis, float to, float duration) {
    // Keeps the index inside the vector: an axis of 5 is treated as 2, z.
    axis = std::clamp(axis, 0, 2);
    return nodeTween(
        tweens, node, [axis](const Node& n) { return n.localPosition()[axis]; },
        [axis](Node& n, float v) {
            // The position is read afresh at each write, so tweens on different axes of one node
            // can run together without undoing each other.
            glm::vec3 p = n.localPosition();
            p[axis] = v;
            n.setLocalPosition(p);
        },
        to, duration);
}

Tween tweenMove(TweenManager& tweens, Node* node, const glm::vec3& worldTo, float duration) {
    return nodeTween(
        tweens, node, [](const Node& n) { return n.position(); },
        [](Node& n, const glm::vec3& v) { n.setPosition(v); }, worldTo, duration);
}

Tween tweenLocalRotate(TweenManager& tweens, Node* node, const glm::vec3& eulerTo, float duration, RotateMode mode) {
    Tween t = nodeTween(
        tweens, node, [](const Node& n) { return n.localEulerAngles(); },
        [](Node& n, const glm::vec3& v) { n.setLocalEulerAngles(v); }, eulerTo, duration);
    // From 350 to 10 degrees, Fast turns 20 forwards, while FastBeyond360 goes 340 back through
    // the angles between.
    t.setShortestRotation(mode == RotateMode::Fast);
    return t;
}

Tween tweenLocalRotation(TweenManager& tweens, Node* node, const glm::quat& to, float duration) {
    return nodeTween(
        tweens, node, [](const Node& n) { return n.localRotation(); },
        [](Node& n, const glm::quat& q) { n.setLocalRotation(q); }, to, duration);
}

Tween tweenLocalScale(TweenManager& tweens, Node* node, const glm::vec3& to, float duration) {
    return nodeTween(
        tweens, node, [](const Node& n) { return n.localScale(); },
        [](Node& n, const glm::vec3& v) { n.setLocalScale(v); }, to, duration);
}

Tween tweenLocalScale(TweenManager& tweens, Node* node, float to, float duration) {
    // Each axis starts from its own current scale, so a node scaled unevenly becomes uniform only
    // at the end.
    return tweenLocalScale(tweens, node, glm::vec3(to), duration);
}

}  // namespace engine
