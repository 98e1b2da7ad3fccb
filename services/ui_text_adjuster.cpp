/*
 * Replaces font and wording of its own node's Text in start(), so the fields must be set before
 * that.
 */
#include "services/ui_text_adjuster.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"

namespace Velorin::Helper::ATTDialog {

void UiTextAdjuster::start() {
    if (isJA) return;
    auto* text = node()->getComponent<engine::Text>();
    if (!text) return;
    if (!englishFont.empty()) text->font = englishFont;
    if (!englishText.empty()) text->text = englishText;
}

}  // namespace Velorin::Helper::ATTDialog
