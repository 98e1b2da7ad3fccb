// Places free-standing scenery: a frame from the scenery template with the body named
// "Sight_" + id under it. One per scene: the first created registers itself, later ones
// remove themselves.
//
//   auto* sb = sceneNode->addComponent<IndependentSightBuilder>();
//   sb->templates.sightParent = sightsNode;
//   sb->RestoreSight({10, 0, 5}, "House1", 90.0f);   // a quarter turn clockwise seen from above
#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "track/independent_sight.h"
#include "track/track_templates.h"

namespace Velorin::Kivuto {

class IndependentSightBuilder : public engine::Component {
public:
    TrackTemplates templates;

    static IndependentSightBuilder* Instance();
    void awake() override;

    // The placed object, or none (logged) when the frame template is missing.
    IndependentSight* RestoreSight(const glm::vec3& _startPos, std::string_view _sightId, float degree);
};

}  // namespace Velorin::Kivuto
