/*
 * Runs a crossing as two states told apart by isLighting: close() drops the bars and starts the
 * bell, open() reverses both and darkens the lights. While closed, update() blinks the lights and
 * counts the time since the last close request, opening once it exceeds waitingTime.
 */
#include "play/crossing.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "play/scenery_motion.h"

namespace Velorin::Kivuto {

void Crossing::awake() {
    if (!CrossingSe) CrossingSe = node()->getComponent<CrossingSound>();
}

void Crossing::BarClose() {
    // Reset before the early return, so repeated requests hold a closed crossing shut without
    // restarting the bars or the bell.
    waitingTimeCnt = 0.0f;
    if (isLighting) return;
    engine::Log::info("BarClose");
    close(BarFallTime);
}

void Crossing::BarCloseNoMotion() {
    waitingTimeCnt = 0.0f;
    if (isLighting) return;
    engine::Log::info("BarCloseNoMotion");
    close(0.0f);
}

void Crossing::BarOpen() {
    if (!isLighting) return;
    engine::Log::info("BarOpen");
    open(BarFallTime);
}

void Crossing::BarOpenNoMotion() {
    if (!isLighting) return;
    engine::Log::info("BarOpenNoMotion");
    open(0.0f);
}

void Crossing::BarToggle() {
    if (isLighting) BarOpen();
    else BarClose();
}

void Crossing::close(float duration) {
    // A barrier still rising from the last opening would fight the fall.
    if (auto* tm = engine::tweensOf(node()))
        for (auto* list : {&BarArrL, &BarArrR})
            for (auto& b : *list)
                if (b) tm->kill(b.get());
    // Both sides stand at -90 when open; the left bars fall to 0 and the right ones to -180,
    // mirroring each other.
    for (auto& b : BarArrL) turnLocalZ(b.get(), 0.0f, duration, engine::Ease::OutQuad);
    for (auto& b : BarArrR) turnLocalZ(b.get(), -180.0f, duration, engine::Ease::OutQuad);
    if (auto* se = CrossingSe.get()) se->closeSoundStart();
    isLighting = true;
}

void Crossing::open(float duration) {
    // The lights must go off here, because update() stops touching them once isLighting is false.
    setLights(false, false);
    for (auto* list : {&BarArrL, &BarArrR})
        for (auto& b : *list) {
            // A fall still in progress is ended first, or two tweens would turn the same bar.
            if (auto* tm = engine::tweensOf(node()); tm && b) tm->kill(b.get());
            turnLocalZ(b.get(), -90.0f, duration, engine::Ease::Linear);
        }
    if (auto* se = CrossingSe.get()) se->soundStop();
    isLighting = false;
}

void Crossing::setLights(bool left, bool right) {
    for (auto& l : LightArrL)
        if (auto* n = l.get()) n->setActive(left);
    for (auto& r : LightArrR)
        if (auto* n = r.get()) n->setActive(right);
}

void Crossing::update() {
    if (!isLighting) return;
    const float dt = world()->time().deltaTime;
    waitingTimeCnt += dt;
    if (waitingTimeCnt > waitingTime) {
        BarOpen();
        return;
    }
    cnt += dt;
    if (cnt > LightingToggleSpeed) {
        // With LRToggle initially false, the right lights come on first and the left ones half a
        // second later.
        setLights(LRToggle, !LRToggle);
        cnt = 0.0f;
        LRToggle = !LRToggle;
    }
}

}  // namespace Velorin::Kivuto
