#include "presentation/do_animation_icon_new.h"

#include "engine/core/node.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"

namespace Velorin::Kivuto {

void DoAnimationIconNew::onEnable() {
    seq.kill();
    engine::TweenManager* tw = tweensFor(*this);
    if (!tw) return;
    seq = tw->sequence();
    if (engine::Node* light = node()->find("Mask/Light"))
        seq.insert(0.0f, fx::moveFromTo(*tw, light, {kLightFrom, 0.0f}, {kLightTo, 0.0f}, 0.7f)
                             .setEase(engine::Ease::Linear));
    // The mask and the white flash blink up and fade alike.
    auto blink = [&](const char* name, float peak) {
        engine::Node* n = node()->find(name);
        if (!n) return;
        seq.insert(0.0f, fx::fadeFromTo(*tw, n, 0.0f, peak, 0.3f));
        seq.insert(0.3f, fx::fadeTo(*tw, n, 0.0f, 0.4f));
    };
    blink("Mask", 1.0f);
    blink("White", 0.9f);
    // Whatever is in it, a cycle lasts 1.9 s.
    seq.insertCallback(kCycle, [] {});
    seq.setDelay(kDelay).setLoops(kCycles).setTarget(node());
    seq.play();
}

void DoAnimationIconNew::onDisable() {
    seq.kill();
    seq.reset();
}

}  // namespace Velorin::Kivuto
