/*
 * Applies the non-Japanese settings to the Image on its own node, all of them in start(), so isJA
 * and the other fields must be set before that runs. Without an Image nothing happens, not even
 * the shift.
 */
#include "services/ui_image_adjuster.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Helper::ATTDialog {

void UiImageAdjuster::start() {
    if (isJA) return;
    auto* image = node()->getComponent<engine::Image>();
    if (!image) return;
    if (showOnlyJa) image->setEnabled(false);
    // Comes second, so the picture is shown if both flags are set.
    if (showOnlyEn) image->setEnabled(true);
    engine::RectTransform* rt = engine::RectTransform::of(node());
    if (!spriteForEnglish.empty()) {
        image->sprite = spriteForEnglish;
        // The picture's own size is known only where pictures are drawn.
        engine::Renderer* renderer = world() ? world()->service<engine::Renderer>() : nullptr;
        if (!dontChangeSize && renderer)
            if (const engine::SpriteLookup s = renderer->textures().sprite(spriteForEnglish))
                rt->setSize(glm::vec2(s.region->size()));
    }
    // Added to the current position, not put in its place.
    if (glm::length(engOffset) >= kZeroLength) rt->anchoredPosition += engOffset;
}

}  // namespace Velorin::Helper::ATTDialog
