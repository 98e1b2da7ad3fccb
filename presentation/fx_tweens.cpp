/*
 * Gives the effects one way to read and write opacity, position, scale and Z rotation, whichever
 * components a node has. The plain getters and setters choose the component, and the tween
 * builders wrap them in callbacks through one shared helper. The choice is made again on each read
 * and write, not fixed when the tween is built. A null node is accepted throughout: getters return
 * a neutral value, setters do nothing and builders still return a tween.
 */
#include "presentation/fx_tweens.h"

#include <algorithm>
#include <memory>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto::fx {
namespace {

using engine::Node;
using engine::RectTransform;
using engine::Tween;
using engine::TweenManager;

// Returns a pointer into the first component found, so it must be used at once and not kept. Null
// means that the node has no colour of its own.
glm::vec4* colourOf(const Node* n) {
    if (auto* g = n->getComponent<engine::Graphic>()) return &g->color;
    if (auto* s = n->getComponent<engine::Sprite>()) return &s->color;
    if (auto* m = n->getComponent<engine::MeshRenderer>()) return &m->material.color;
    return nullptr;
}

// Shared by all the builders: get supplies the start value and set writes each step.
template <class T, class Get, class Set>
Tween bound(TweenManager& tw, Node* n, Get get, Set set, T to, float seconds) {
    // Without a node the tween has no callbacks but keeps its length, so callers can still chain
    // settings or place it in a sequence.
    if (!n) return tw.to<T>(nullptr, nullptr, to, seconds);
    // The callbacks hold a bare node pointer; the target ties the tween to that node.
    return tw.to<T>([n, get] { return get(n); }, [n, set](T v) { set(n, v); }, to, seconds).setTarget(n);
}

}  // namespace

// A CanvasGroup takes precedence over the node's own colour; setAlpha follows the same order, so a
// value written is read back from the same place.
float alpha(const Node* n) {
    if (!n) return 1.0f;
    if (auto* g = n->getComponent<engine::CanvasGroup>()) return g->alpha;
    if (glm::vec4* c = colourOf(n)) return c->a;
    return 1.0f;
}

void setAlpha(Node* n, float a) {
    if (!n) return;
    if (auto* g = n->getComponent<engine::CanvasGroup>()) g->alpha = a;
    else if (glm::vec4* c = colourOf(n)) c->a = a;
}

// Depth is dropped here; setPosition puts it back from the node itself.
glm::vec2 position(const Node* n) {
    if (!n) return glm::vec2(0.0f);
    if (auto* r = n->getComponent<RectTransform>()) return r->anchoredPosition;
    return glm::vec2(n->localPosition());
}

// World objects keep their local z, so moving them does not change their depth.
void setPosition(Node* n, glm::vec2 p) {
    if (!n) return;
    if (auto* r = n->getComponent<RectTransform>()) r->anchoredPosition = p;
    else n->setLocalPosition({p.x, p.y, n->localPosition().z});
}

glm::vec3 scale(const Node* n) {
    if (!n) return glm::vec3(1.0f);
    if (auto* r = n->getComponent<RectTransform>()) return r->scale;
    return n->localScale();
}

void setScale(Node* n, glm::vec3 s) {
    if (!n) return;
    if (auto* r = n->getComponent<RectTransform>()) r->scale = s;
    else n->setLocalScale(s);
}

float rotationZ(const Node* n) {
    if (!n) return 0.0f;
    if (auto* r = n->getComponent<RectTransform>()) return r->rotation;
    return n->localEulerAngles().z;
}

// A layout rectangle has a single angle. For other nodes the x and y angles are read first and
// written back unchanged.
void setRotationZ(Node* n, float degrees) {
    if (!n) return;
    if (auto* r = n->getComponent<RectTransform>()) {
        r->rotation = degrees;
        return;
    }
    glm::vec3 e = n->localEulerAngles();
    e.z = degrees;
    n->setLocalEulerAngles(e);
}

Tween fadeTo(TweenManager& tw, Node* n, float to, float seconds) {
    return bound<float>(tw, n, [](Node* x) { return alpha(x); }, [](Node* x, float v) { setAlpha(x, v); }, to, seconds);
}

Tween moveTo(TweenManager& tw, Node* n, glm::vec2 to, float seconds) {
    return bound<glm::vec2>(tw, n, [](Node* x) { return position(x); }, [](Node* x, glm::vec2 v) { setPosition(x, v); },
                            to, seconds);
}

// An axis outside 0 to 1 is clamped, so 2 acts as y.
Tween moveAxisTo(TweenManager& tw, Node* n, int axis, float to, float seconds) {
    axis = std::clamp(axis, 0, 1);
    return bound<float>(
        tw, n, [axis](Node* x) { return position(x)[axis]; },
        [axis](Node* x, float v) {
            // The position is read afresh at each step and one axis replaced, so another tween can
            // drive the other axis at the same time.
            glm::vec2 p = position(x);
            p[axis] = v;
            setPosition(x, p);
        },
        to, seconds);
}

// One number is applied to x, y and z alike.
Tween scaleTo(TweenManager& tw, Node* n, float to, float seconds) {
    return bound<glm::vec3>(tw, n, [](Node* x) { return scale(x); }, [](Node* x, glm::vec3 v) { setScale(x, v); },
                            glm::vec3(to), seconds);
}

// Scale has three axes, so the clamp here is 0 to 2. As with moveAxisTo, the other axes are read
// afresh and kept.
Tween scaleAxisTo(TweenManager& tw, Node* n, int axis, float to, float seconds) {
    axis = std::clamp(axis, 0, 2);
    return bound<float>(
        tw, n, [axis](Node* x) { return scale(x)[axis]; },
        [axis](Node* x, float v) {
            glm::vec3 s = scale(x);
            s[axis] = v;
            setScale(x, s);
        },
        to, seconds);
}

Tween rotateZTo(TweenManager& tw, Node* n, float degrees, float seconds) {
    // The angle is tweened as a number, so 0 to 540 makes a turn and a half.
    return bound<float>(tw, n, [](Node* x) { return rotationZ(x); }, [](Node* x, float v) { setRotationZ(x, v); },
                        degrees, seconds);
}

// The getter ignores the node and returns the fixed start, so the current opacity plays no part.
// The two builders below work the same way.
Tween fadeFromTo(TweenManager& tw, Node* n, float from, float to, float seconds) {
    return bound<float>(tw, n, [from](Node*) { return from; }, [](Node* x, float v) { setAlpha(x, v); }, to, seconds);
}

Tween moveFromTo(TweenManager& tw, Node* n, glm::vec2 from, glm::vec2 to, float seconds) {
    return bound<glm::vec2>(tw, n, [from](Node*) { return from; }, [](Node* x, glm::vec2 v) { setPosition(x, v); }, to,
                            seconds);
}

Tween scaleFromTo(TweenManager& tw, Node* n, float from, float to, float seconds) {
    return bound<glm::vec3>(tw, n, [from](Node*) { return glm::vec3(from); },
                            [](Node* x, glm::vec3 v) { setScale(x, v); }, glm::vec3(to), seconds);
}

}  // namespace Velorin::Kivuto::fx
