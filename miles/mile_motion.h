// The two motions the miles screen is made of, over the layout positions of its elements:
// "slide in from (dx, dy)" (placed at its layout position plus the offset, then back to
// it) and "fade in" (opacity 0, then up to 1), and the rest of its fades, moves and scales.
// Layout positions are taken the first time an element is seen, so an interrupted slide
// never shifts where the next one ends. Without tweens (a world that runs none) every
// motion jumps to its end.
//
//   MileMotion m;  m.tweens = world->service<engine::TweenManager>();
//   m.slideIn(title, {-20, 0}, 0.5f, engine::Ease::OutSine);
//   m.fadeIn(title, 0.5f);
#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto {

class MileMotion {
public:
    engine::TweenManager* tweens = nullptr;

    // Where the element stands in the layout.
    glm::vec2 home(engine::Node* n);
    void remember(engine::Node* n) { home(n); }
    void placeAt(engine::Node* n, glm::vec2 offset);  // the layout position plus an offset

    engine::Tween slideIn(engine::Node* n, glm::vec2 from, float seconds, engine::Ease ease);
    engine::Tween fadeIn(engine::Node* n, float seconds, engine::Ease ease = engine::Ease::Linear);
    engine::Tween fadeTo(engine::Node* n, float to, float seconds, engine::Ease ease = engine::Ease::Linear);
    engine::Tween moveTo(engine::Node* n, glm::vec2 to, float seconds, engine::Ease ease);
    engine::Tween scaleTo(engine::Node* n, float to, float seconds, engine::Ease ease = engine::Ease::Linear);
    engine::Tween rotateTo(engine::Node* n, float degrees, float seconds, engine::Ease ease = engine::Ease::Linear);

private:
    std::vector<std::pair<engine::Node*, glm::vec2>> homes_;
};

}  // namespace Velorin::Kivuto
