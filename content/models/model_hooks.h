// The moving parts of the models, handed to the play scene's behaviours when a template is
// built. The models know nothing of those behaviours; the play scene fills the hooks it
// has (a missing hook leaves the parts still, posed as at rest).
//
//   ModelHooks hooks;
//   hooks.crossing = [](engine::Node& root, const CrossingParts& p) { root.addComponent<Crossing>(p); };
//   registerModelTemplates(world.templates(), hooks);
//
// Rest poses the behaviours expect:
// - point: "Bar" leans right (-35 degrees about its local x); the right marker shows.
// - crossing: every barrier stands open (-90 about its local z); an arm at angle 0 points
//   along -x of its barrier, so the left barriers close at 0 and the right ones at -180;
//   lights are dark (their "Lit" child hidden).
// - wheels turn about their local z; Ferris wheel gondolas hang from the wheel and are
//   turned back by the wheel's angle to stay level.
// - nose: halves at local (0, 0, z) of the "Nose" frame, closed; the frame is scaled so
//   that the nose offsets of the behaviour read in its units.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/node.h"

namespace Velorin::Kivuto {

struct PointParts {
    engine::Node* bar = nullptr;
    engine::Node* turnLeftMarker = nullptr;   // "PointTurnLeftCylinder"
    engine::Node* turnRightMarker = nullptr;  // "PointTurnRightCylinder"
};

struct CrossingParts {
    std::vector<engine::Node*> lightsL, lightsR;  // equal counts; each has a "Lit" child
    std::vector<engine::Node*> barsL, barsR;
    engine::Node* bell = nullptr;  // where the bell's sound source belongs
};

struct WheelParts {
    engine::Node* wheel = nullptr;       // "WheelPoint"
    std::vector<engine::Node*> chairs;   // gondolas (Ferris wheel only)
};

struct NoseParts {
    int type = 0;  // 0 for Type201 ... 9 for Type210
    engine::Node* left = nullptr;
    engine::Node* right = nullptr;
    engine::Node* withConnectionBody = nullptr;
    engine::Node* noConnectionBody = nullptr;
};

// What a scene outside play asks of an opening nose that a hook has made move (the title's
// coupling trains): how far it stands open, from 0 (closed) to 1 (open). Found on the car's
// node beside the behaviour: car->getComponent<NoseOpening>().
class NoseOpening {
public:
    virtual ~NoseOpening() = default;
    virtual float state() const = 0;
    virtual void setState(float val) = 0;
};

struct ModelHooks {
    std::function<void(engine::Node& pointCollider, const PointParts&)> point;
    std::function<void(engine::Node& crossingRoot, const CrossingParts&)> crossing;
    std::function<void(engine::Node& sightBody, const WheelParts&)> ferrisWheel;
    std::function<void(engine::Node& sightBody, const WheelParts&)> windmill;
    std::function<void(engine::Node& carModel, const NoseParts&)> nose;
};

}  // namespace Velorin::Kivuto
