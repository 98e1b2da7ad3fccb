// A scene with the three track builders over the placeholder templates.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "track/independent_sight_builder.h"
#include "track/pin.h"
#include "track/pin_builder.h"
#include "track/placeholder_templates.h"
#include "track/rail.h"
#include "track/rail_builder.h"
#include "track/stage_nodes.h"
#include "track/world_builder.h"

namespace Velorin::Kivuto::testing {

// Owns the engine world and borrowed pointers to nodes and builders inside it, so whatever a test
// takes from here is valid only while the scene lives.
struct TrackScene {
    engine::World world;
    engine::Node* track = nullptr;
    engine::Node* sights = nullptr;
    RailBuilder* rails = nullptr;
    PinBuilder* pins = nullptr;
    IndependentSightBuilder* sightBuilder = nullptr;

    TrackScene() {
        // Builders instantiate templates by name, so the names must be registered before the first
        // rail or pin is asked for.
        registerTrackPlaceholderTemplates(world.templates());
        const StageNodes nodes = StageNodes::build(world.sceneRoot());
        track = nodes.track;
        sights = nodes.sights;
        rails = nodes.rails;
        pins = nodes.pins;
        sightBuilder = nodes.sightBuilder;
    }

    // Places a lone rail whose start tip lies at `start`, joined to no pin. Gives null when its
    // template is missing.
    Rail* rail(glm::vec3 start, DIRECTION from, DESTINATION dest, bool isShort = false) {
        engine::Node* n = rails->InstantiateRestoreRailObject(start, from, dest, isShort);
        return n ? n->getComponent<Rail>() : nullptr;
    }
    // The pin starts without tips; tests join rails to it with AddTip.
    Pin* pin(glm::vec3 pos, int level = 1) {
        engine::Node* n = pins->InstantiatePinObject(pos, level);
        return n ? n->getComponent<Pin>() : nullptr;
    }
    WorldBuilder builder() { return WorldBuilder(*rails, *pins, *sightBuilder); }
};

inline void expectNear(const glm::vec3& a, const glm::vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace Velorin::Kivuto::testing
