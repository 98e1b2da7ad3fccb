/*
 * Loads a stage in two steps, a template read that is awaited and then a build by the scene's
 * rail, pin and sight builders. Each step that fails leaves a sentence in out.error and ends the
 * routine, so ok turns true only after both succeed.
 */
#include "play/stage_loader.h"

#include "shell/define.h"
#include "track/independent_sight_builder.h"
#include "track/pin_builder.h"
#include "track/rail_builder.h"
#include "track/world_template_reader.h"

namespace Velorin::Kivuto {

// out is written while the routine runs, so the caller's object must live until it ends.
// template_id is a copy, which survives the wait.
engine::Routine loadStage(std::string template_id, int carCount, StageLoad& out) {
    out = StageLoad{};
    WorldTemplate tpl;
    co_await WorldTemplateReader::loadWorldTemplate(Define::path_template_dir(), template_id, tpl);
    if (!tpl.ok) {
        out.error = "The stage \"" + template_id + "\" could not be loaded (" + tpl.error + ").";
        co_return;
    }
    RailBuilder* rb = RailBuilder::Instance();
    PinBuilder* pb = PinBuilder::Instance();
    IndependentSightBuilder* sb = IndependentSightBuilder::Instance();
    if (!rb || !pb || !sb) {
        out.error = "The stage \"" + template_id + "\" could not be built: the scene has no track builders.";
        co_return;
    }
    WorldBuilder wb(*rb, *pb, *sb);
    out.built = wb._deserializeWorld(tpl.dataText, tpl.meta, tpl.meta.first_target_pin_id,
                                     tpl.meta.first_target_rail_id, false, carCount, tpl.dataName);
    if (!out.built.ok) {
        out.error = "The stage \"" + template_id + "\" could not be built (" + out.built.error + ").";
        co_return;
    }
    out.ok = true;
}

}  // namespace Velorin::Kivuto
