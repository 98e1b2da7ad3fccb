/*
 * Looks up the tween manager among the services of the component's world; a component without a
 * world gets null.
 */
#include "composition/editor_tweens.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Velorin::Kivuto {

engine::TweenManager* editorTweens(const engine::Component& c) {
    engine::World* w = c.world();
    return w ? w->service<engine::TweenManager>() : nullptr;
}

}  // namespace Velorin::Kivuto
