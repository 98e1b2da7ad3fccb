/*
 * Reads the emitter's duration once at start and leaves the destruction to the world's scheduler,
 * so a duration changed afterwards has no effect.
 */
#include "presentation/destroy_fx.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"

namespace Velorin::Kivuto {

void DestroyFx::start() {
    auto* emitter = node()->getComponent<engine::ParticleEmitter>();
    engine::World* w = world();
    if (!emitter || !w) return;
    engine::Ref<engine::Node> target = node();
    // The Ref is checked when the call fires, as the node may have gone by then.
    w->scheduler().delayedCall(
        emitter->settings.duration,
        [target] {
            if (engine::Node* n = target.get()) n->destroy();
        },
        {.owner = this});
}

}  // namespace Velorin::Kivuto
