#include "content/models/tunnel_portals.h"

#include <string>

#include "track/pin.h"
#include "track/rail.h"
#include "track/tip.h"

namespace Velorin::Kivuto {
namespace {

// Whether the rail beyond this tip carries a tunnel.
bool tunnelBeyond(const Tip* tip) {
    const Pin* pin = tip ? tip->belongPin.get() : nullptr;
    if (!pin || pin->tips.size() != 2) return false;
    const Tip* other = pin->getOppositeTip(tip);
    const Rail* r = other ? other->getRail() : nullptr;
    return r && r->railAttachmentId && r->railAttachmentId->rfind("Tunnel", 0) == 0;
}

}  // namespace

void TunnelPortals::apply(engine::Node& root) {
    const Rail* rail = root.getComponentInParent<Rail>();
    if (!rail) return;
    // A tunnel turned round has its start mouth at the rail's end.
    const bool reverse = rail->isRailAttachmentReverse;
    const bool closedStart = tunnelBeyond(reverse ? rail->getEndTip() : rail->getStartTip());
    const bool closedEnd = tunnelBeyond(reverse ? rail->getStartTip() : rail->getEndTip());
    if (engine::Node* n = root.find(kStart)) n->setActive(!closedStart);
    if (engine::Node* n = root.find(kEnd)) n->setActive(!closedEnd);
}

}  // namespace Velorin::Kivuto
