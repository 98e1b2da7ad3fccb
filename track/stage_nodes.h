// The nodes a stage is built under and the three builders that fill them, as every place
// that builds a stage needs them: "Track" (rails and pins), "Trains", "Sights" and
// "Builders" with the rail, pin and scenery builders, their templates wired to those nodes.
//
//   StageNodes nodes = StageNodes::build(sceneRoot);
//   StageBuildResult built = nodes.worldBuilder().build(data, meta, cars, "stage4");
#pragma once
#include "engine/core/node.h"
#include "track/independent_sight_builder.h"
#include "track/pin_builder.h"
#include "track/rail_builder.h"
#include "track/track_templates.h"
#include "track/world_builder.h"

namespace Velorin::Kivuto {

struct StageNodes {
    engine::Node* track = nullptr;
    engine::Node* trains = nullptr;
    engine::Node* sights = nullptr;
    RailBuilder* rails = nullptr;
    PinBuilder* pins = nullptr;
    IndependentSightBuilder* sightBuilder = nullptr;

    // Template names and registry from `templates`; its parents are replaced by the new nodes.
    static StageNodes build(engine::Node& root, TrackTemplates templates = {});
    WorldBuilder worldBuilder() const { return WorldBuilder(*rails, *pins, *sightBuilder); }
};

}  // namespace Velorin::Kivuto
