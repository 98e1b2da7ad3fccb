/*
 * Builds one looping sequence out of a smaller sequence per letter, all inserted at time 0, so the
 * stagger comes only from each letter's own leading wait. Animate kills the previous run before
 * building, and onDisable kills the run and drops the handle.
 */
#include "presentation/do_animation_get.h"

#include "engine/core/node.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void DoAnimationGet::Animate() {
    seq.kill();
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    auto lin = [](engine::Tween t) { return t.setEase(engine::Ease::Linear); };
    seq = tw->sequence();
    for (const Letter& l : kLetters) {
        engine::Node* n = node()->find(l.name);
        if (!n) continue;
        engine::Sequence hop = tw->sequence();
        // Each letter's frames must add up to one cycle: for G, 16 + 3 + 4 + 4 + 3 + 24 = 54
        // frames, or 2.25 s.
        hop.appendInterval(l.waitFrames * kFrame);
        hop.append(lin(fx::scaleAxisTo(*tw, n, 1, 0.9f, 3 * kFrame)));
        hop.append(lin(fx::scaleAxisTo(*tw, n, 1, 1.1f, 4 * kFrame)));
        // The two moves are relative and cancel out, so a full hop leaves the letter at its own
        // height.
        hop.join(lin(fx::moveAxisTo(*tw, n, 1, kHop, 4 * kFrame).setRelative()));
        hop.append(lin(fx::scaleAxisTo(*tw, n, 1, 0.9f, 4 * kFrame)));
        hop.join(lin(fx::moveAxisTo(*tw, n, 1, -kHop, 4 * kFrame).setRelative()));
        hop.append(lin(fx::scaleAxisTo(*tw, n, 1, 1.0f, 3 * kFrame)));
        hop.appendInterval(l.pauseFrames * kFrame);
        seq.insert(0.0f, hop);
    }
    seq.setLoops(kCycles).setTarget(node());
    seq.play();
}

void DoAnimationGet::onDisable() {
    seq.kill();
    seq.reset();
}

}  // namespace Velorin::Kivuto
