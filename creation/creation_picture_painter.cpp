/*
 * Spends a time budget per call on the creation scene's pictures and answers true while more may
 * remain.
 */
#include "creation/creation_picture_painter.h"

#include <chrono>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "shell/scene_names.h"

namespace Velorin::Kivuto {

bool CreationPicturePainter::prepare(std::string_view scene, double budgetSeconds) {
    engine::World* w = world();
    auto* renderer = w ? w->service<engine::Renderer>() : nullptr;
    if (scene != SceneName::Creation || !renderer || !renderer->ready()) return false;
    if (!pictures_) pictures_.emplace(*w);
    const auto started = std::chrono::steady_clock::now();
    // The clock is read after a piece, so even a budget of 0 draws one, and a slow piece can
    // overrun.
    do {
        if (!pictures_->step(*renderer)) return false;
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() < budgetSeconds);
    return true;
}

void CreationPicturePainter::onDestroy() {
    // Keeps the World from holding a preparer that is gone.
    if (engine::World* w = world()) w->withdraw<ScenePreparer>(this);
}

}  // namespace Velorin::Kivuto
