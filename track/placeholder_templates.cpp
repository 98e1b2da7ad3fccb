/*
 * Fills a template registry with bare node trees holding just the named children and the collider
 * that track code looks up. Rail shapes come from the path tables, while scenery and attachments
 * take their names from the two catalogues, so a new row there gets a template with no change
 * here.
 */
#include "track/placeholder_templates.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/box_collider.h"
#include "track/rail_attachment_define.h"
#include "track/rail_path_define.h"
#include "track/sight_define.h"

namespace Velorin::Kivuto {
namespace {

void addIfMissing(engine::TemplateRegistry& reg, const std::string& name, engine::TemplateRegistry::Builder b) {
    if (!reg.has(name)) reg.add(name, std::move(b));
}

}  // namespace

void registerTrackPlaceholderTemplates(engine::TemplateRegistry& reg) {
    addIfMissing(reg, "Rail", [](engine::Node& root) { root.addChild("AxisOfRotation")->addChild("RailPath"); });

    for (int i = 0; i < kRailTypeCount; ++i) {
        const auto type = static_cast<RAIL_TYPE>(i);
        // The last path sample is the rail's far end, (10, 0, 0) for S0, so the End tip sits where
        // the path stops. The lambda copies it because it runs after this loop has ended.
        const glm::vec3 end = RailPathDefine::PathVecs(type).back();
        addIfMissing(reg, std::string(railTypeName(type)), [end](engine::Node& root) {
            engine::Node* tips = root.addChild("Tips");
            tips->addChild("Start");
            tips->addChild("End")->setLocalPosition(end);
        });
    }

    addIfMissing(reg, "Pin", [](engine::Node& root) {
        engine::Node* collider = root.addChild("Point")->addChild("PointCollider");
        collider->addComponent<engine::BoxCollider>(glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f));
    });
    addIfMissing(reg, "Girder", [](engine::Node&) {});
    addIfMissing(reg, "Sight", [](engine::Node&) {});
    for (const SightParam& p : SightDefine::Instance().sightParams())
        addIfMissing(reg, "Sight_" + p.id, [](engine::Node&) {});
    // The catalogue repeats "Station" and "Platform", and the second row of each is skipped
    // because the name is then taken.
    for (const RailAttachmentParam& p : RailAttachmentDefine::Instance().railAttachmentParams())
        addIfMissing(reg, p.id, [](engine::Node&) {});
}

}  // namespace Velorin::Kivuto
