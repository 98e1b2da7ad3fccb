// Where the presentation components find the services of their world: tweens, and for the
// few that need them the program's renderer and input. Kept in one place so that a change
// in how the engine hands them out is a change here alone. Each gives none when the world
// has no such service (tests without a program, headless runs without GL).
//
//   if (engine::TweenManager* tw = tweensFor(*this)) build(*tw);
//   auto* renderer = serviceFor<engine::Renderer>(*this);   // with the type's header included
#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Velorin::Kivuto {

template <class T>
T* serviceFor(const engine::Component& c) {
    const engine::World* w = c.world();
    return w ? w->service<T>() : nullptr;
}
inline engine::TweenManager* tweensFor(const engine::Component& c) { return serviceFor<engine::TweenManager>(c); }

}  // namespace Velorin::Kivuto
