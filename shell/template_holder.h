// Per-scene registry of the templates from which rails, pins, trains, wagons and scenery are
// built. The scene layout fills the fields: templates are names in the World's
// TemplateRegistry, parents are scene nodes.
//
//   auto* holder = TemplateHolder::Instance();
//   engine::Node* pin = holder->instantiate(holder->pinTemplate, holder->nodeParent.get());
//   if (auto* body = holder->findWagonTypeTemplate("Type12_01")) holder->instantiate(*body, car);
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace Velorin::Kivuto {

class TemplateHolder : public engine::Component {
public:
    engine::Ref<engine::Node> nodeParent;         // rails and pins of the stage; first child = default first rail
    std::string railTemplate;                     // a rail restored from stage data
    std::vector<std::string> railTemplates;       // rail body per rail type (index = RAIL_TYPE)
    std::string pinTemplate;                      // a junction of the track
    std::string girderTemplate;                   // girder under a raised pin
    engine::Ref<engine::Node> trainParent;        // trains placed in the play scene
    std::string trainTemplate;                    // a train
    std::string wagonTemplate;                    // a wagon or coupler of a train
    std::vector<std::string> wagonTypeTemplates;  // wagon bodies, found by name (train id + "_01", ...)
    engine::Ref<engine::Node> sightParent;        // free-standing scenery objects
    std::string sightTemplate;                    // frame of a scenery object
    std::vector<std::string> sightTemplates;      // scenery bodies
    std::vector<std::string> railAttachmentTemplates;  // stations, bridges, tunnels, crossings

    // The registered holder of the loaded scene, or none.
    static TemplateHolder* Instance();

    // Registers the first holder; a later one removes itself.
    void awake() override;

    // Rail body template of a rail type; none when the list has no entry for it.
    const std::string* railTemplateFor(int railType) const;
    // Wagon body template with exactly this name; none when the scene lists none.
    const std::string* findWagonTypeTemplate(std::string_view name) const;
    // Builds a template of the World's registry under a parent; none when the name is unknown.
    engine::Node* instantiate(std::string_view templateName, engine::Node* parent) const;

private:
    inline static engine::Ref<TemplateHolder> instance_;
};

}  // namespace Velorin::Kivuto
