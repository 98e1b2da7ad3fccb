// Ready-made node trees for the effects, with their pictures from the "Effects" atlas and
// the parts named as the components look them up. Canvas effects go under a canvas
// element; world effects (sparkle, particles, the LOADING mark) take the atlas itself.
//
// The effects that play when their object becomes active (new badge, stars) are built
// switched off, so that their settings can be made first:
//   Node* star = buildRarityStar(*panel, 0.2f);   // ... star->setActive(true) plays it
#pragma once
#include <memory>

#include "engine/core/node.h"
#include "engine/render/texture_atlas.h"

namespace engine {
class AnimationCurve;
}

namespace Velorin::Kivuto {

// World effects; sizes in world units at 100 picture pixels per unit.
// "Effect1" with "Effect1_1a", "Effect1_1b" (flares), "Effect1_2" (glow), "Particle".
engine::Node* buildEffect1(engine::Node& parent, std::shared_ptr<const engine::TextureAtlas> atlas);
// A spray of glitter that plays at once and removes itself when done.
engine::Node* buildDestroyFx(engine::Node& parent, std::shared_ptr<const engine::TextureAtlas> atlas);
// "LoadingObj": twelve letters on a ring, LOADING along the front.
engine::Node* buildLoadingMark(engine::Node& parent, std::shared_ptr<const engine::TextureAtlas> atlas);
// The sparkle's opacity curve: a quick flash, then down to the end value.
engine::AnimationCurve effect1Curve();

// Canvas effects.
engine::Node* buildGetLetters(engine::Node& parent);            // "Get": "G", "E", "T", "!"
engine::Node* buildIconNew(engine::Node& parent);               // switched off
engine::Node* buildRarityStar(engine::Node& parent, float delay);  // switched off
engine::Node* buildStarRise(engine::Node& parent);              // switched off
engine::Node* buildShootingStar(engine::Node& parent, float delay, float angle);  // switched off
// A picture button that dips when pressed; its work goes in BtnAnimation::onClick.
engine::Node* buildPressButton(engine::Node& parent, const char* name, const char* sprite, float size);

}  // namespace Velorin::Kivuto
