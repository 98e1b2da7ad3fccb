/*
 * Swaps the font of the text on the same node, and does nothing where there is no text.
 */
#include "content/ui/ui_font_adjuster.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {

void UiFontAdjuster::start() {
    if (PlatformUtility::isJP()) return;
    if (auto* text = node()->getComponent<engine::Text>()) text->font = englishFont;
}

}  // namespace Velorin::Kivuto
