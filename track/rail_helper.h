// Pure arithmetic on the track vocabulary (headings, destinations, rail shapes).
//
//   FROMTO ft = RailHelper::getFromTo(DIRECTION::W, DESTINATION::TURNRIGHT);  // (W, SE)
//   RAIL_TYPE t = RailHelper::getRailType(DIRECTION::SW, DESTINATION::TURNRIGHT, {7.071f, 0, 2.929f});
#pragma once
#include <glm/glm.hpp>

#include "track/rail_enums.h"

namespace Velorin::Kivuto {

class RailHelper {
public:
    RailHelper() = delete;

    static DIRECTION getInverseDirection(DIRECTION direction);
    static bool isOppositeDirection(DIRECTION _dir1, DIRECTION _dir2);
    static float getDegree(DIRECTION direction);
    static DESTINATION getInverseDestination(DESTINATION destination);
    static FROMTO getFromTo(DIRECTION _from, DESTINATION _dest);
    static RAIL_TYPE getRailType(DIRECTION _from, DESTINATION _dest, const glm::vec3& _fromPosition,
                                 bool isShort = false);

    // Unit vector (x, 0, z) of a heading.
    static glm::vec3 headingVector(DIRECTION direction);
};

}  // namespace Velorin::Kivuto
