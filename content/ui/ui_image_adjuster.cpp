/*
 * Japanese devices get at most the long-screen offset and return early; the others go on to
 * hiding, the picture and size swap, and then both offsets. Without a RectTransform nothing is
 * changed, not even the picture.
 */
#include "content/ui/ui_image_adjuster.h"

#include "engine/core/node.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "content/ui/layout_vectors.h"
#include "presentation/scene_services.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {

void UiImageAdjuster::start() {
    auto* rt = node()->getComponent<engine::RectTransform>();
    if (!rt) return;
    const bool longScreen = PlatformUtility::IsLongerThan16to9() && !isZeroVector(iPhoneXOffset);
    const glm::vec2 p = rt->anchoredPosition;
    if (PlatformUtility::isJP()) {
        if (longScreen) rt->anchoredPosition = p + iPhoneXOffset;
        return;
    }
    // Hiding switches off only the Image component, so the node stays active and the offsets below
    // still apply.
    auto* image = node()->getComponent<engine::Image>();
    if (image && showOnlyJa) image->setEnabled(false);
    if (image && !spriteForEnglish.empty()) {
        image->sprite = spriteForEnglish;
        if (!dontChangeSize) {
            const engine::TextureLibrary* lib = textures;
            if (!lib)
                if (engine::Renderer* r = serviceFor<engine::Renderer>(*this)) lib = &r->textures();
            // A picture nobody has keeps the element's size.
            if (lib)
                if (engine::SpriteLookup s = lib->sprite(spriteForEnglish)) rt->setSize(glm::vec2(s.region->size()));
        }
    }
    // The offsets add up: engOffset {10, 0} and iPhoneXOffset {0, -20} move the element by {10,
    // -20} on a long screen.
    glm::vec2 q = p;
    if (!isZeroVector(engOffset)) q += engOffset;
    if (longScreen) q += iPhoneXOffset;
    rt->anchoredPosition = q;
}

}  // namespace Velorin::Kivuto
