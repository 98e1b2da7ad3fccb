/*
 * Builds scenery as a frame node with a body node under it. RestoreSight turns the frame, records
 * the id on it, hangs the listed body template below and moves the frame into place last. Instance
 * gives none until a builder has run awake.
 */
#include "track/independent_sight_builder.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {
namespace {
engine::Ref<IndependentSightBuilder> g_instance;  // the scene's registered builder
}

IndependentSightBuilder* IndependentSightBuilder::Instance() { return g_instance.get(); }

void IndependentSightBuilder::awake() {
    // A second builder leaves before the assignment below, so the first stays registered.
    if (IndependentSightBuilder* other = g_instance.get(); other && other != this) {
        destroy();
        return;
    }
    g_instance = this;
}

IndependentSight* IndependentSightBuilder::RestoreSight(const glm::vec3& _startPos, std::string_view _sightId,
                                                        float degree) {
    engine::Node* parent = templates.sightParent.get();
    const engine::TemplateRegistry* reg = templates.registryFor(parent);
    engine::Node* frame = reg ? reg->instantiate(templates.sightTemplate, parent) : nullptr;
    if (!frame) {
        engine::Log::error("IndependentSightBuilder: no scenery parent or template \"", templates.sightTemplate, "\"");
        return nullptr;
    }
    // Scenery angles turn north towards east, which is the engine's positive yaw.
    frame->setLocalRotation(engine::eulerToQuat({0.0f, degree, 0.0f}));
    IndependentSight* sight = frame->getComponent<IndependentSight>();
    if (!sight) sight = frame->addComponent<IndependentSight>();
    sight->sightName = std::string(_sightId);

    const std::string bodyName = "Sight_" + std::string(_sightId);
    // reg cannot be null here, because the frame came from it. An unlisted id only costs the body:
    // the bare frame is still placed and returned, with a warning.
    engine::Node* body = TrackTemplates::listed(templates.sightTemplates, bodyName)
                             ? reg->instantiate(bodyName, frame)
                             : nullptr;
    if (body) {
        // Clears any offset the body got on creation, so the frame alone decides where it stands.
        body->setLocalPosition(glm::vec3(0.0f));
        body->setLocalRotation(glm::quat(1, 0, 0, 0));
    } else {
        engine::Log::warning("IndependentSightBuilder: no template \"", bodyName, "\"");
    }
    frame->setPosition(_startPos);
    return sight;
}

}  // namespace Velorin::Kivuto
