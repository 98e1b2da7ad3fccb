// Builds pins from the pin template. One per scene: the first created registers itself,
// later ones remove themselves. playEffect, when set, plays a named sound effect (a point's
// flip asks for one); pointKeeper, when set, keeps points from flipping under a train.
//
//   auto* pb = sceneNode->addComponent<PinBuilder>();
//   pb->templates.nodeParent = trackNode;
//   Pin* pin = pb->InstantiatePinObject({10, 0, 0}, 1)->getComponent<Pin>();
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/point_keeper.h"
#include "track/track_templates.h"

namespace Velorin::Kivuto {

class Pin;
class Rail;

class PinBuilder : public engine::Component {
public:
    TrackTemplates templates;
    std::function<void(std::string_view clip)> playEffect;
    engine::Ref<PointKeeper> pointKeeper;

    static PinBuilder* Instance();
    void awake() override;

    // The pin's object, or none (logged) when the template is missing.
    engine::Node* InstantiatePinObject(const glm::vec3& _pos, int level, Rail* _rail1 = nullptr);

    // Shows the "Point" marker of every pin under the track parent that has more than two tips,
    // standing beside its trunk, and the "BufferStop" of every pin that ends a track, turned to
    // face the track.
    void showTrainModePoints() const;

    // Where a point's lever stands: this far back along the trunk and to its side, clear of
    // the trains' roofs and of the branches.
    static constexpr float kLeverBack = 2.0f;
    static constexpr float kLeverAside = 2.6f;
    // Puts the "Point" node of a point beside its trunk, its x towards the branches.
    static void placeLever(const Pin& pin, engine::Node& point);
};

}  // namespace Velorin::Kivuto
