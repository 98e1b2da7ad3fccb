// Keeps points from flipping under a train: a point with a train body on any of its three
// rails refuses a flip and makes it as soon as the last body has left those rails. Bodies
// stand closer together than a rail is long, so a train that spans a point always has a
// body on one of its rails. One per scene; it offers itself to the scene's pin builder.
//
//   auto* guard = sceneNode->addComponent<PointGuard>();
//   guard->trainParent = trainsNode;   // none: every train in the scene
#pragma once
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/point_keeper.h"

namespace Velorin::Kivuto {

class Train;

class PointGuard : public PointKeeper {
public:
    engine::Ref<engine::Node> trainParent;

    void awake() override;
    void lateUpdate() override;

    bool holdsPoint(const Pin& pin) const override;
    void deferSwitch(Pin& pin) override;
    std::size_t pendingCount() const { return pending_.size(); }

private:
    // The scene's trains, gathered again whenever a point is asked about.
    void gatherTrains() const;

    std::vector<engine::Ref<Pin>> pending_;
    mutable std::vector<Train*> trains_;
};

}  // namespace Velorin::Kivuto
