/*
 * Removes a scenery object by destroying the node it sits on.
 */
#include "track/independent_sight.h"

#include "engine/core/node.h"

namespace Velorin::Kivuto {

void IndependentSight::SightDelete() { node()->destroy(); }

}  // namespace Velorin::Kivuto
