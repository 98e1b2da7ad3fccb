// The play scene's behaviours on the models' moving parts: the point lever, the level
// crossings (with their bell), the Ferris wheel, the windmills and the opening noses.
// Register the models with these hooks wherever the play scene runs.
//
//   registerPlayModelTemplates(world.templates());   // after the placeholders
#pragma once
#include "content/models/model_hooks.h"
#include "content/models/model_templates.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

ModelHooks playModelHooks();
ModelStats registerPlayModelTemplates(engine::TemplateRegistry& registry);

}  // namespace Velorin::Kivuto
