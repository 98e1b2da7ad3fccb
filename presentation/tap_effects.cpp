/*
 * Hands taps round a pool of bursts, with count naming the next one to use.
 */
#include "presentation/tap_effects.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tap_effect.h"

namespace Velorin::Kivuto {

void TapEffects::start() {
    // A burst already played before start is left on.
    for (TapEffect* fx : tapEffects)
        if (fx && !fx->sequence.isActive()) fx->node()->setActive(false);
}

void TapEffects::Tap(glm::vec2 canvasPos) {
    if (tapEffects.empty()) return;
    // Guards against a pool resized since the last tap.
    if (count < 0 || count >= static_cast<std::int32_t>(tapEffects.size())) count = 0;
    if (TapEffect* fx = tapEffects[static_cast<std::size_t>(count)]) {
        engine::RectTransform::of(fx->node())->anchoredPosition = canvasPos;
        fx->Play();
    }
    // An empty slot still uses up its turn.
    if (++count >= static_cast<std::int32_t>(tapEffects.size())) count = 0;
}

}  // namespace Velorin::Kivuto
