// Registers every model template of the railway world into a World's template registry:
// track pieces, rail attachments, scenery, the 58 trains and their couplers, and the stage
// surroundings. Call it after the track's placeholders so these replace them.
//
//   registerTrackPlaceholderTemplates(world.templates());
//   ModelStats s = registerModelTemplates(world.templates(), hooks);
#pragma once
#include <cstddef>
#include <memory>

#include "content/models/model_hooks.h"
#include "content/models/model_library.h"
#include "engine/core/templates.h"

namespace Velorin::Kivuto {

struct ModelStats {
    std::shared_ptr<ModelLibrary> library;  // the shared meshes, kept alive by the templates too
};

ModelStats registerModelTemplates(engine::TemplateRegistry& registry, const ModelHooks& hooks = {});

}  // namespace Velorin::Kivuto
