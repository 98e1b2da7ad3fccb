// Places script targets on screen (Input's frame: pixels, origin bottom-left). A canvas
// point is in the first canvas's units (origin at the screen's centre, y up; without a
// canvas, 750 units high); a canvas element by the centre of its rectangle; any other node
// by the first active camera.
#pragma once
#include <optional>

#include "engine/app/input_script.h"
#include "engine/app/script_player.h"
#include "engine/core/world.h"
#include "engine/platform/desktop/display.h"

namespace engine {

class ScriptTargets {
public:
    static constexpr float kReferenceHeight = 750.0f;

    ScriptTargets(engine::World& world, const engine::Display& display) : world_(world), display_(display) {}
    std::optional<glm::vec2> place(const ScriptTarget& target) const;
    // Refers to this object: keep it alive while the resolver is used.
    ScriptPlayer::Resolver resolver() const {
        return [this](const ScriptTarget& t) { return place(t); };
    }

private:
    engine::World& world_;
    const engine::Display& display_;
};

}  // namespace engine
