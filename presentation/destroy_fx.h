// Removes a one-shot particle object by itself: when it starts, its node is scheduled for
// destruction once its particle emitter's duration has passed (game time). A node without
// an emitter is left alone.
//
//   node->addComponent<engine::ParticleEmitter>()->settings.playOnAwake = true;
//   node->addComponent<DestroyFx>();
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class DestroyFx : public engine::Component {
public:
    void start() override;
};

}  // namespace Velorin::Kivuto
