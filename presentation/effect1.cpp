/*
 * Invoke shows the quads, schedules the particles and builds a timeline that calls Reset when it
 * completes, which hides the quads and restores their start pose. The tweens run from current
 * values, so that pose is what makes the next play look the same. Each part is optional and is
 * skipped when its node is not found.
 */
#include "presentation/effect1.h"

#include "engine/core/world.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void Effect1::awake() {
    if (!go_effect1_1a) go_effect1_1a = node()->find("Effect1_1a");
    if (!go_effect1_1b) go_effect1_1b = node()->find("Effect1_1b");
    if (!go_effect1_2) go_effect1_2 = node()->find("Effect1_2");
    if (!particleSystem1)
        if (engine::Node* p = node()->find("Particle")) particleSystem1 = p->getComponent<engine::ParticleEmitter>();
}

// The flares rest at 180 degrees, the angle from which Invoke turns them in opposite directions.
void Effect1::Reset() {
    for (engine::Node* q : {go_effect1_1a.get(), go_effect1_1b.get(), go_effect1_2.get()}) {
        if (!q) continue;
        q->setActive(false);
        fx::setScale(q, glm::vec3(1.0f));
        fx::setAlpha(q, 0.0f);
    }
    fx::setRotationZ(go_effect1_1a.get(), 180.0f);
    fx::setRotationZ(go_effect1_1b.get(), 180.0f);
}

void Effect1::Invoke() {
    engine::Node* a = go_effect1_1a.get();
    engine::Node* b = go_effect1_1b.get();
    engine::Node* glow = go_effect1_2.get();
    for (engine::Node* q : {a, b, glow})
        if (q) q->setActive(true);

    engine::Ref<Effect1> self = this;
    // The spray runs on the scheduler, apart from the timeline: at 0.5 s it comes 0.2 s into the
    // growth.
    if (engine::World* w = world())
        w->scheduler().delayedCall(
            kParticleDelay,
            [self] {
                if (self && self->particleSystem1) self->particleSystem1->play();
            },
            {.owner = this});

    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    engine::Sequence seq = tw->sequence();
    seq.appendInterval(kWait);
    // Only the opacity follows the custom curve; turning and growing keep the default ease.
    auto fade = [&](engine::Node* q, float to) {
        engine::Tween t = fx::fadeTo(*tw, q, to, kGrowSeconds);
        if (!easingCurve1.empty()) t.setEase(easingCurve1);
        seq.insert(kWait, t);
    };
    if (a) {
        // From rest, this flare turns 45 degrees up to 225 and the other 45 degrees down to 135,
        // while both triple in size.
        seq.insert(kWait, fx::rotateZTo(*tw, a, 225.0f, kGrowSeconds));
        seq.insert(kWait, fx::scaleTo(*tw, a, 3.0f, kGrowSeconds));
        fade(a, 0.1f);
    }
    if (b) {
        seq.insert(kWait, fx::rotateZTo(*tw, b, 135.0f, kGrowSeconds));
        seq.insert(kWait, fx::scaleTo(*tw, b, 3.0f, kGrowSeconds));
        fade(b, 0.1f);
    }
    if (glow) {
        seq.insert(kWait, fx::scaleTo(*tw, glow, 3.0f, kGrowSeconds));
        fade(glow, 0.4f);
    }
    // Reached 1.3 s after the start: the 0.3 s wait plus 1 s of growth.
    seq.onComplete([self] {
        if (self) self->Reset();
    });
    seq.setTarget(node());
    seq.play();
}

}  // namespace Velorin::Kivuto
