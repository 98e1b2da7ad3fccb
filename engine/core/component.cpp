/*
 * Turns changes in the enabled flag, pending destruction and node activity into awake, onEnable
 * and onDisable calls; live_ remembers which of the last two ran last, so they alternate.
 */
#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

World* Component::world() const { return node_ ? node_->world() : nullptr; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshActive();
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (World* w = world()) w->queueDestroy(this);
}

void Component::refreshActive() {
    if (destroyed_ || !node_ || !node_->world()) return;
    const bool nodeActive = node_->activeInHierarchy();
    if (nodeActive && !awoken_) {
        awoken_ = true;
        awake();
        // awake runs arbitrary code, so destruction and node activity are read again before
        // onEnable may follow.
        if (destroyed_) return;
    }
    const bool want = nodeActive && enabled_ && !destroyPending_ && node_->activeInHierarchy();
    if (want && !live_) {
        // Set before the callback, so a refresh from inside onEnable does not call it again.
        live_ = true;
        onEnable();
    } else if (!want && live_) {
        live_ = false;
        onDisable();
    }
}

}  // namespace engine
