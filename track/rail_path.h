// A rail's centre line placed in the world: the sampled table of its type, mapped through
// the frame of the node it sits on ("AxisOfRotation/RailPath" of a rail).
//
//   PathPoint p = rail->railPath->getPoint(s);   // 0 <= s < railPath->length()
//   body->setPosition(p.position);               // p.direction is the segment, not normalised
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

class Rail;

struct PathPoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
};

class RailPath : public engine::Component {
public:
    engine::Ref<engine::Node> cachedTransform;
    engine::Ref<Rail> cachedRail;
    RAIL_TYPE railType = RAIL_TYPE::S0;

    int railTypeI() const { return toInt(railType); }
    float length() const;

    // Takes the frame and rail references (the builder sets them too, so a path is usable
    // at once; start refreshes them after any re-parenting).
    void start() override;
    void cacheReferences();

    // World point and direction at distance s along the path; allocates nothing.
    PathPoint getPoint(float s) const;
    // The same in the rail's own frame.
    PathPoint getLocalPoint(float s) const;
};

}  // namespace Velorin::Kivuto
