// Plain stand-ins for the play scene's templates, with the named children and behaviours
// the code looks up: "Train", the body "Wagon" (AxisOfRotation/Body2), a car model per
// catalogue row and end ("Type12_01" ...; the opening-nose rows carry a Shinkansen), the
// couplers "Coupler_01", "Coupler_02L", "Coupler_02R", and the level crossings "Crossing1"
// and "Crossing2" (barriers, lights, bell). Names already registered are left alone.
//
//   registerPlayPlaceholderTemplates(world.templates());   // before the track's
#pragma once
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

void registerPlayPlaceholderTemplates(engine::TemplateRegistry& registry);

}  // namespace Velorin::Kivuto
