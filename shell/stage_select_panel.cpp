/*
 * Pages through the stage dialog and sets its badges. bind() stores the widgets and hooks up the
 * two page buttons; the first onEnable() then sets the badges and the scroll callbacks, so bind()
 * has to come before the node is switched on. Page moves and scroll events alike end in
 * adjustPageButton(), which reads the page from the scroll view.
 */
#include "shell/stage_select_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "presentation/snap_scroll_rect.h"
#include "shell/define.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

void StageSelectPanel::bind(const StageDialogLayout& layout) {
    snapScrollRect = layout.pages;
    buttonPrev = layout.prev;
    buttonNext = layout.next;
    newIcons = layout.newIcons;
    buttonNextNewIcon = layout.nextNewIcon;
    // Every press answers with a sound, the page buttons too.
    auto pressed = [] {
        // Looked up at each press, so the buttons still work when there is no sound manager.
        if (SoundManager* sm = SoundManager::Instance()) sm->playSE("SE901_common_btn_default");
    };
    if (buttonPrev) buttonPrev->onClick.add([this, pressed] {
        pressed();
        actionPagePrev();
    });
    if (buttonNext) buttonNext->onClick.add([this, pressed] {
        pressed();
        actionPageNext();
    });
}

// At least 1, so a dialog without a scroll view counts as a single page and shows neither page
// button.
int StageSelectPanel::pageCount() const { return snapScrollRect ? std::max(1, snapScrollRect->hPageNum) : 1; }

void StageSelectPanel::adjustPageButton() {
    const int page = snapScrollRect ? snapScrollRect->hIndex : 0;
    // With three pages, page 0 shows only the next button, page 1 both and page 2 only the
    // previous one.
    if (buttonPrev) buttonPrev->node()->setActive(page > 0);
    if (buttonNext) buttonNext->node()->setActive(page < pageCount() - 1);
}

void StageSelectPanel::actionPageNext() {
    // The target is held to the last page, so a press there asks for the same page again.
    if (snapScrollRect) snapScrollRect->ScrollTo(std::min(snapScrollRect->hIndex + 1, pageCount() - 1), 0);
    adjustPageButton();
}

void StageSelectPanel::actionPagePrev() {
    if (snapScrollRect) snapScrollRect->ScrollTo(std::max(snapScrollRect->hIndex - 1, 0), 0);
    adjustPageButton();
}

void StageSelectPanel::OnScrollStart() {
    engine::Log::info("OnScrollStart");
    adjustPageButton();
}

void StageSelectPanel::OnScrollEnd() {
    engine::Log::info("OnScrollEnd");
    adjustPageButton();
}

void StageSelectPanel::onEnable() {
    // Later showings of the same panel keep the badges as first set.
    if (shown_) return;
    shown_ = true;
    firstShowing();
}

void StageSelectPanel::firstShowing() {
    // A stage that already has a mark, new or seen, keeps it.
    for (int n = kFirstNewStage; n <= kStageCount; ++n) Define::SetNewStageFirst(stageId(n), true);
    int newCount = 0;
    for (int n = 1; n <= kStageCount; ++n) {
        const bool isNew = Define::GetIsNewStage(stageId(n));
        // Stages count from 1 and the array from 0: stage 5 uses newIcons[4].
        if (engine::Node* icon = newIcons[static_cast<std::size_t>(n - 1)]) icon->setActive(isNew);
        if (isNew) ++newCount;
    }
    if (buttonNextNewIcon) buttonNextNewIcon->setActive(newCount > 0);
    if (snapScrollRect) {
        snapScrollRect->ScrollStart = [this] { OnScrollStart(); };
        snapScrollRect->ScrollEnd = [this] { OnScrollEnd(); };
    }
    adjustPageButton();
}

}  // namespace Velorin::Kivuto
