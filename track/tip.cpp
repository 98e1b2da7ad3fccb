/*
 * Finds the rail a tip belongs to and turns the tip's local offset into a world direction.
 */
#include "track/tip.h"

#include "engine/core/node.h"
#include "track/rail.h"

namespace Velorin::Kivuto {

Rail* Tip::getRail() const {
    if (Rail* r = rail_.get()) return r;
    return node() ? node()->getComponentInParent<Rail>() : nullptr;
}

DIRECTION Tip::getWorldDirection() const {
    const Rail* r = getRail();
    const int base = r ? toInt(r->direction) : 0;
    // Adding the count before the second modulo keeps negatives in range: -1 becomes
    // kDirectionCount - 1.
    return static_cast<DIRECTION>(((base + toInt(localDirection)) % kDirectionCount + kDirectionCount) % kDirectionCount);
}

void Tip::setRail(Rail* rail) { rail_ = rail; }

bool Tip::isStartTip() const { return node() && node()->name() == "Start"; }

}  // namespace Velorin::Kivuto
