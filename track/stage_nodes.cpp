/*
 * Adds the stage nodes under the given root and hands the same template settings to all three
 * builders; the new parents are set before that assignment, so the builders receive them.
 */
#include "track/stage_nodes.h"

namespace Velorin::Kivuto {

StageNodes StageNodes::build(engine::Node& root, TrackTemplates templates) {
    StageNodes n;
    n.track = root.addChild("Track");
    n.trains = root.addChild("Trains");
    n.sights = root.addChild("Sights");
    templates.nodeParent = n.track;
    templates.sightParent = n.sights;
    engine::Node* builders = root.addChild("Builders");
    n.rails = builders->addComponent<RailBuilder>();
    n.pins = builders->addComponent<PinBuilder>();
    n.sightBuilder = builders->addComponent<IndependentSightBuilder>();
    n.rails->templates = n.pins->templates = n.sightBuilder->templates = templates;
    return n;
}

}  // namespace Velorin::Kivuto
