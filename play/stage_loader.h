// Reads a stage template from the assets and builds it with the scene's track builders, in
// the frames the asset read takes. The result carries every built rail and pin with its
// record id, so the stage text is parsed once.
//
//   StageLoad load;
//   co_await loadStage("stage4", carCount, load);
//   if (!load.ok) showError(load.error);
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "track/world_builder.h"

namespace Velorin::Kivuto {

struct StageLoad {
    bool ok = false;
    std::string error;  // a sentence for the grown-up when not ok
    StageBuildResult built;
};

engine::Routine loadStage(std::string template_id, int carCount, StageLoad& out);

}  // namespace Velorin::Kivuto
