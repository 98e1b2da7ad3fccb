// The one place the editor's pieces and controls find the tween manager of their world.
#pragma once
#include "engine/tween/tween_manager.h"

namespace engine {
class Component;
}

namespace Velorin::Kivuto {

// None when the world runs no tweens: the animation is then skipped and its end applied.
engine::TweenManager* editorTweens(const engine::Component& c);

}  // namespace Velorin::Kivuto
