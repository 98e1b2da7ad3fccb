/*
 * Swaps the renderer's settings for the high or low preset and sets the world's target frame rate
 * to match.
 */
#include "shell/graphics_quality.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace Velorin::Kivuto {

void applyGraphicsQuality(engine::World& world, bool highQuality) {
    if (engine::Renderer* r = world.service<engine::Renderer>()) {
        // The scene's own background colour survives the switch.
        const glm::vec4 background = r->settings().backgroundColor;
        // The assignment replaces the whole settings record, so the colour has to be read before
        // this line and put back after it.
        r->settings() = highQuality ? engine::RenderSettings::high() : engine::RenderSettings::low();
        r->settings().backgroundColor = background;
    }
    engine::Time& t = world.time();
    if (highQuality) {
        t.targetFrameRate = kHighQualityFrameRate;
        return;
    }
    t.vSync = false;
    t.targetFrameRate = kLowQualityFrameRate;
}

}  // namespace Velorin::Kivuto
