// A tunnel rail's two mouths ("PortalStart" at the rail's start, "PortalEnd" at its end):
// where the next rail carries a tunnel too, the hill goes on and that mouth is hidden, so a
// run of tunnel rails is one hill with a mouth at each end.
//
//   root.addComponent<TunnelPortals>();   // on the attachment; decides on its first frame
//   TunnelPortals::apply(*attachment);    // or at once
#pragma once
#include "engine/core/component.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {

class TunnelPortals : public engine::Component {
public:
    static constexpr const char* kStart = "PortalStart";
    static constexpr const char* kEnd = "PortalEnd";

    void start() override { apply(*node()); }
    // Shows the mouths of the tunnel attachment `root` that open onto rails without a tunnel.
    static void apply(engine::Node& root);
};

}  // namespace Velorin::Kivuto
