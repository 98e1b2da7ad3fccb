/*
 * Makes one mesh library and passes it to each group of templates in turn, so that a mesh cached
 * by one group can be reused by the next, while the hooks go to every group but the stage
 * surroundings.
 */
#include "content/models/model_templates.h"

#include "content/models/attachment_models.h"
#include "content/models/rail_models.h"
#include "content/models/sight_models.h"
#include "content/models/stage_environment.h"
#include "content/models/train_models.h"

namespace Velorin::Kivuto {

ModelStats registerModelTemplates(engine::TemplateRegistry& registry, const ModelHooks& hooks) {
    ModelStats s;
    s.library = std::make_shared<ModelLibrary>();
    registerRailTemplates(registry, s.library, hooks);
    registerAttachmentTemplates(registry, s.library, hooks);
    registerSightTemplates(registry, s.library, hooks);
    registerTrainTemplates(registry, s.library, hooks);
    registerStageEnvironmentTemplates(registry, s.library);
    return s;
}

}  // namespace Velorin::Kivuto
