// Scenery: the frame "Sight" and one body "Sight_" + id for every catalogue row, including
// the windmills (sails on "WheelPoint") and the Ferris wheel (wheel and level gondolas).
#pragma once
#include <memory>

#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

void registerSightTemplates(engine::TemplateRegistry& reg, std::shared_ptr<ModelLibrary> lib, const ModelHooks& hooks);

}  // namespace Velorin::Kivuto
