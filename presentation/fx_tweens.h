// Tweens of the few properties the effects animate, for canvas elements and world objects
// alike: a node with a RectTransform moves, turns and scales through its layout rectangle
// (anchored position, rotation, scale), any other node through its own transform (local
// x and y, Euler z, local scale). Opacity is the node's CanvasGroup, else the alpha of its
// Graphic, Sprite or mesh material. Every tween is bound to its node.
//
//   fx::fadeTo(tweens, star, 1.0f, 0.2f);
//   fx::rotateZTo(tweens, quad, 225.0f, 1.0f);   // from where it stands, whole turns kept
//   seq.insert(0.0f, fx::fadeFromTo(tweens, mask, 0.0f, 1.0f, 0.3f));  // starts at 0 each loop
#pragma once
#include <glm/glm.hpp>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto::fx {

float alpha(const engine::Node* node);  // 1 when the node has nothing with an opacity
void setAlpha(engine::Node* node, float alpha);
glm::vec2 position(const engine::Node* node);
void setPosition(engine::Node* node, glm::vec2 p);
glm::vec3 scale(const engine::Node* node);
void setScale(engine::Node* node, glm::vec3 s);
float rotationZ(const engine::Node* node);
void setRotationZ(engine::Node* node, float degrees);

engine::Tween fadeTo(engine::TweenManager& tweens, engine::Node* node, float to, float seconds);
engine::Tween moveTo(engine::TweenManager& tweens, engine::Node* node, glm::vec2 to, float seconds);
// One axis of the position (0 x, 1 y).
engine::Tween moveAxisTo(engine::TweenManager& tweens, engine::Node* node, int axis, float to, float seconds);
engine::Tween scaleTo(engine::TweenManager& tweens, engine::Node* node, float to, float seconds);
engine::Tween scaleAxisTo(engine::TweenManager& tweens, engine::Node* node, int axis, float to, float seconds);
engine::Tween rotateZTo(engine::TweenManager& tweens, engine::Node* node, float degrees, float seconds);
// The same from a given start instead of the current value: the start is written when the
// tween begins, and a looping sequence goes back to it on every loop.
engine::Tween fadeFromTo(engine::TweenManager& tweens, engine::Node* node, float from, float to, float seconds);
engine::Tween moveFromTo(engine::TweenManager& tweens, engine::Node* node, glm::vec2 from, glm::vec2 to, float seconds);
engine::Tween scaleFromTo(engine::TweenManager& tweens, engine::Node* node, float from, float to, float seconds);

}  // namespace Velorin::Kivuto::fx
