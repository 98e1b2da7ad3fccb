/*
 * Answers whether a train is on a point and keeps the flips that had to wait. holdsPoint()
 * compares the rails of the trains' bodies with the pin's three rails; deferSwitch() queues a pin
 * once, and lateUpdate() asks again every frame until it is free.
 */
#include "play/point_guard.h"

#include <algorithm>

#include "engine/core/world.h"
#include "play/train.h"
#include "track/pin.h"
#include "track/pin_builder.h"
#include "track/rail.h"
#include "track/rail_path.h"

namespace Velorin::Kivuto {

void PointGuard::awake() {
    // The first guard to wake keeps the place; a later one leaves it alone.
    if (PinBuilder* pb = PinBuilder::Instance(); pb && !pb->pointKeeper) pb->pointKeeper = this;
}

void PointGuard::gatherTrains() const {
    trains_.clear();
    if (const engine::Node* parent = trainParent.get()) {
        for (const auto& child : parent->children())
            if (Train* t = child->getComponent<Train>()) trains_.push_back(t);
    } else if (engine::World* w = world()) {
        w->sceneRoot().getComponentsInChildren(trains_);
    }
}

bool PointGuard::holdsPoint(const Pin& pin) const {
    const Rail* rails[3] = {nullptr, nullptr, nullptr};
    for (std::size_t i = 0; i < pin.tips.size() && i < 3; ++i)
        if (const Tip* t = pin.tips[i].get()) rails[i] = t->getRail();
    gatherTrains();
    for (const Train* t : trains_)
        for (const RailPath* p : t->targetRailPaths) {
            // A missing rail must not match, since a pin with fewer than three tips leaves null
            // entries in rails.
            const Rail* r = p ? p->cachedRail.get() : nullptr;
            if (r && (r == rails[0] || r == rails[1] || r == rails[2])) return true;
        }
    return false;
}

void PointGuard::deferSwitch(Pin& pin) {
    if (std::find(pending_.begin(), pending_.end(), &pin) == pending_.end()) pending_.emplace_back(&pin);
}

void PointGuard::lateUpdate() {
    // After the trains' moves of this frame: a point they have all left flips now.
    for (std::size_t i = 0; i < pending_.size();) {
        Pin* pin = pending_[i].get();
        if (pin && pin->switchPending && holdsPoint(*pin)) {
            ++i;
            continue;
        }
        // The next entry slides into this index, so i stays. Erasing first lets the pin be queued
        // afresh should the flip be put off again.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (pin && pin->switchPending) pin->changeSwitchState();
    }
}

}  // namespace Velorin::Kivuto
