/*
 * Answers questions about one rail from its tips, shape and attachment id, and takes the rail out
 * of the graph.
 */
#include "track/rail.h"

#include "track/pin.h"
#include "track/rail_helper.h"

namespace Velorin::Kivuto {

// A tip that is not the start, null included, yields the start tip, so pass one of this rail's
// own.
Tip* Rail::getOppositeTip(const Tip* t) const { return t == startTip.get() ? endTip.get() : startTip.get(); }

// From the end the rail is run backwards: TURNLEFT reads as TURNRIGHT and UP as DOWN.
DESTINATION Rail::getDestinationFromTip(const Tip* _tip) const {
    return _tip == startTip.get() ? destination : RailHelper::getInverseDestination(destination);
}

bool Rail::isStation() const {
    if (!railAttachmentId) return false;
    const std::string& id = *railAttachmentId;
    return id == "Station" || id == "Station_elevated" || id == "Station_island" || id == "Station_local";
}

bool Rail::isCrossing() const {
    return railAttachmentId && (*railAttachmentId == "Crossing1" || *railAttachmentId == "Crossing2");
}

bool Rail::isEndPoint() const {
    for (const Tip* t : {startTip.get(), endTip.get()})
        if (t)
            if (const Pin* p = t->belongPin.get(); p && p->tips.size() == 1) return true;
    return false;
}

bool Rail::isSlope() const {
    return railType == RAIL_TYPE::U0 || railType == RAIL_TYPE::U1 || railType == RAIL_TYPE::D0 ||
           railType == RAIL_TYPE::D1;
}

void Rail::deleteRail() {
    // The pins are told first, while the tips they are handed still exist.
    for (Tip* t : {startTip.get(), endTip.get()})
        if (t)
            if (Pin* p = t->belongPin.get()) p->onDeleteRail(t);
    node()->destroy();
}

}  // namespace Velorin::Kivuto
