// Plain stand-ins for the track's templates, with the named children the builders look up:
// "Rail" (AxisOfRotation/RailPath), the rail models "S0".."S2" (Tips/Start, Tips/End),
// "Pin" (Point/PointCollider, pickable), "Girder", the scenery frame "Sight" with a body
// "Sight_" + id per catalogue row, and one template per attachment id.
//
// Names already registered are left alone, so real models registered before or after
// these win.
//
//   registerTrackPlaceholderTemplates(world.templates());
#pragma once
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

void registerTrackPlaceholderTemplates(engine::TemplateRegistry& registry);

}  // namespace Velorin::Kivuto
