// Where the track builders take their templates and parents from: template names in a
// TemplateRegistry (the World's unless one is given) and the scene nodes to build under.
// The default names are those the placeholder and content templates register.
//
//   TrackTemplates t;
//   t.nodeParent = scene.addChild("Track");
//   t.sightParent = scene.addChild("Sights");
//   railBuilder->templates = t;
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

struct TrackTemplates {
    const engine::TemplateRegistry* registry = nullptr;  // none: the World of the parent node
    engine::Ref<engine::Node> nodeParent;                 // rails and pins
    engine::Ref<engine::Node> sightParent;                // free-standing scenery
    std::string railTemplate = "Rail";
    std::array<std::string, kRailTypeCount> railTemplates = {"S0", "S1", "C0_L", "C0_R", "C1_L", "C1_R",
                                                             "U0", "U1", "D0",   "D1",   "S2"};
    std::string pinTemplate = "Pin";
    std::string girderTemplate = "Girder";
    std::string sightTemplate = "Sight";
    // Empty lists mean "any registered template of that name".
    std::vector<std::string> sightTemplates;
    std::vector<std::string> railAttachmentTemplates;

    const engine::TemplateRegistry* registryFor(const engine::Node* parent) const {
        if (registry) return registry;
        return parent && parent->world() ? &parent->world()->templates() : nullptr;
    }
    static bool listed(const std::vector<std::string>& list, std::string_view name) {
        return list.empty() || std::find(list.begin(), list.end(), name) != list.end();
    }
};

}  // namespace Velorin::Kivuto

namespace Velorin::Kivuto {

// The same from the scene's template holder (any type with the holder's fields), so the
// track does not depend on the shell: trackTemplatesFrom(*TemplateHolder::Instance()).
template <class Holder>
TrackTemplates trackTemplatesFrom(const Holder& h) {
    TrackTemplates t;
    t.nodeParent = h.nodeParent;
    t.sightParent = h.sightParent;
    if (!h.railTemplate.empty()) t.railTemplate = h.railTemplate;
    for (std::size_t i = 0; i < t.railTemplates.size() && i < h.railTemplates.size(); ++i)
        t.railTemplates[i] = h.railTemplates[i];
    if (!h.pinTemplate.empty()) t.pinTemplate = h.pinTemplate;
    if (!h.girderTemplate.empty()) t.girderTemplate = h.girderTemplate;
    if (!h.sightTemplate.empty()) t.sightTemplate = h.sightTemplate;
    t.sightTemplates = h.sightTemplates;
    t.railAttachmentTemplates = h.railAttachmentTemplates;
    return t;
}

}  // namespace Velorin::Kivuto
