// A one-shot sparkle where two things join: two crossed flares that turn and grow while a
// glow swells and fades, and a spray of particles half a second in. Each Invoke runs its
// own timeline; when one ends it puts the quads back to rest, even if a later one still runs.
//
//   auto* fx = node->addComponent<Effect1>();   // children "Effect1_1a", "Effect1_1b",
//   fx->Invoke();                               //  "Effect1_2", "Particle" (or set the fields)
#pragma once
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/tween/animation_curve.h"

namespace Velorin::Kivuto {

class Effect1 : public engine::Component {
public:
    static constexpr float kWait = 0.3f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kParticleDelay = 0.5f;

    engine::Ref<engine::Node> go_effect1_1a, go_effect1_1b, go_effect1_2;
    engine::Ref<engine::ParticleEmitter> particleSystem1;
    engine::AnimationCurve easingCurve1;  // the opacity's curve; empty: the default ease

    void awake() override;
    void Invoke();
    void Reset();
};

}  // namespace Velorin::Kivuto
