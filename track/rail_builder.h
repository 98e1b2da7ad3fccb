// Builds rails from the rail template and the rail model of their type. One per scene: the
// first created registers itself, later ones remove themselves.
//
//   auto* rb = sceneNode->addComponent<RailBuilder>();
//   rb->templates.nodeParent = trackNode;
//   engine::Node* railNode = rb->InstantiateRestoreRailObject({0, 0, 0}, DIRECTION::W, DESTINATION::STRAIGHT);
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "track/rail_enums.h"
#include "track/track_templates.h"

namespace Velorin::Kivuto {

class RailBuilder : public engine::Component {
public:
    TrackTemplates templates;

    static RailBuilder* Instance();
    void awake() override;

    // The rail's object, or none (logged) when a template or a named child is missing.
    engine::Node* InstantiateRestoreRailObject(const glm::vec3& _startPos, DIRECTION _from, DESTINATION _dest,
                                               bool isShort = false);
};

}  // namespace Velorin::Kivuto
