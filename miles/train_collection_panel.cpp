/*
 * Shows which trains of the catalogue are unlocked, page by page, with a stamp on each completed
 * page. SetTrainStatus switches the figures and fills the counters, pageComplete reads those
 * counters, and SetStamp uses the answer for the page in view. Scrolling hides the stamp at its
 * start and checks it again at its end. Closing the book is left to the controller.
 */
#include "miles/train_collection_panel.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "miles/mile_controller.h"
#include "play/catalogue/train_define.h"
#include "presentation/fx_tweens.h"
#include "presentation/scene_services.h"
#include "presentation/snap_scroll_rect.h"
#include "shell/define.h"
#include "shell/my_debug.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {
namespace {

void show(engine::Button* b, bool on) {
    if (b) b->node()->setActive(on);
}

void showChild(engine::Node* fig, const char* name, bool on) {
    // A missing figure or a child that is not there is passed over.
    if (engine::Node* n = fig ? fig->find(name) : nullptr) n->setActive(on);
}

}  // namespace

void TrainCollectionPanel::awake() {
    fx::setAlpha(stamp(), 0.0f);
    if (SnapScrollRect* view = snapScrollRect) {
        // The scroll view keeps these callbacks, so they hold a reference that is tested first and
        // do nothing once the panel is gone.
        engine::Ref<TrainCollectionPanel> self = this;
        view->ScrollStart = [self] {
            if (self) self->OnScrollStart();
        };
        view->ScrollEnd = [self] {
            if (self) self->OnScrollEnd();
        };
        view->ScrollTo(0, 0);
    }
    adjustPageButton();
    resetCounters();
    SetTrainStatus();
    // Has to follow SetTrainStatus, because the stamp depends on the page counters filled there.
    SetStamp();
}

void TrainCollectionPanel::RefreshCondition() {
    // SetTrainStatus only adds to the counters; without the reset, 3 unlocked trains would read as
    // 6 after a second pass.
    resetCounters();
    SetTrainStatus();
    SetStamp();
}

void TrainCollectionPanel::resetCounters() { cnt = cnt1 = cnt2 = cnt3 = cnt4 = cnt5 = 0; }

std::int32_t* TrainCollectionPanel::counterOf(int page) {
    // There are counters for five pages. A train on a later page gets null here and counts in the
    // overall cnt only.
    std::int32_t* counters[] = {&cnt1, &cnt2, &cnt3, &cnt4, &cnt5};
    return page >= 0 && page < 5 ? counters[page] : nullptr;
}

void TrainCollectionPanel::SetTrainStatus() {
    const std::vector<std::string> owned = Define::AvailableTrainList();
    const auto& rows = TrainDefine::Instance().trainParams;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool unlocked = std::find(owned.begin(), owned.end(), rows[i].id) != owned.end();
        // A catalogue longer than the list of figures is fine: the extra rows have nothing to
        // switch but are still counted.
        engine::Node* fig = i < trainFigs.size() ? trainFigs[i] : nullptr;
        showChild(fig, "Outline_on", unlocked);
        showChild(fig, "Stars_on", unlocked);
        showChild(fig, "Outline_off", !unlocked);
        showChild(fig, "Stars_off", !unlocked);
        if (!unlocked) continue;
        ++cnt;
        if (std::int32_t* page = counterOf(static_cast<int>(i) / kPerPage)) ++*page;
    }
    if (engine::Node* label = node()->find("Ribbon/Text"))
        if (auto* text = label->getComponent<engine::Text>())
            text->text = std::to_string(cnt) + "/" + std::to_string(rows.size());
}

bool TrainCollectionPanel::pageComplete(int page) const {
    const int rows = static_cast<int>(TrainDefine::Instance().trainParams.size());
    // The last page may be partly filled, so the goal is the number of rows really on it: if a
    // page held 6, 26 rows would leave 2 on page 4. A page past the end has 0 rows and never
    // counts as complete.
    const int onPage = std::clamp(rows - page * kPerPage, 0, kPerPage);
    const std::int32_t counters[] = {cnt1, cnt2, cnt3, cnt4, cnt5};
    return page >= 0 && page < 5 && onPage > 0 && counters[page] == onPage;
}

int TrainCollectionPanel::pageCount() const { return snapScrollRect ? snapScrollRect->hPageNum : 5; }

int TrainCollectionPanel::currentPage() const { return snapScrollRect ? snapScrollRect->hIndex : 0; }

engine::Node* TrainCollectionPanel::stamp() const { return node()->find("Stamp"); }

void TrainCollectionPanel::SetStamp() {
    // An incomplete page leaves the stamp as it is; taking it away is the job of HideStamp.
    if (!pageComplete(currentPage())) return;
    engine::Node* s = stamp();
    engine::TweenManager* tw = tweensFor(*this);
    stampFade_.kill();
    // Without a tween manager the stamp appears at full opacity at once.
    if (!s || !tw) {
        fx::setAlpha(s, 1.0f);
        return;
    }
    stampFade_ = fx::fadeTo(*tw, s, 1.0f, kStampFade);
}

void TrainCollectionPanel::HideStamp() {
    // The fade must be stopped first, or it would go on raising the opacity after it is set to 0.
    stampFade_.kill();
    fx::setAlpha(stamp(), 0.0f);
}

void TrainCollectionPanel::adjustPageButton() {
    const int page = currentPage(), pages = pageCount();
    // Pages count from 0 but are shown from 1: on page 0 of 5 the tape reads 1/5 and only the next
    // button is visible.
    show(buttonPrev, page > 0);
    show(buttonNext, page < pages - 1);
    if (tapePageNum) tapePageNum->text = std::to_string(page + 1) + "/" + std::to_string(pages);
}

void TrainCollectionPanel::actionPageNext() {
    if (auto* sm = SoundManager::Instance()) sm->playSE("SE901_common_btn_default");
    HideStamp();
    // The target is held at the last page, so a press there cannot scroll past the end. The stamp
    // hidden above comes back through OnScrollEnd if the new page is complete.
    if (snapScrollRect) snapScrollRect->ScrollTo(std::min(currentPage() + 1, pageCount() - 1), 0);
    adjustPageButton();
}

void TrainCollectionPanel::actionPagePrev() {
    if (auto* sm = SoundManager::Instance()) sm->playSE("SE901_common_btn_default");
    HideStamp();
    // Held at page 0 in the same way.
    if (snapScrollRect) snapScrollRect->ScrollTo(std::max(currentPage() - 1, 0), 0);
    adjustPageButton();
}

void TrainCollectionPanel::OnScrollStart() {
    MyDebug::Log("OnScrollStart");
    HideStamp();
    adjustPageButton();
}

void TrainCollectionPanel::OnScrollEnd() {
    MyDebug::Log("OnScrollEnd");
    adjustPageButton();
    // The stamp is decided here and not at the start, when the view may still be between two
    // pages.
    SetStamp();
}

void TrainCollectionPanel::SetBackButton() {
    // Back and close are swapped as a pair, so one shows at a time. They end in different
    // controller calls, so whoever opens the book has to choose the one that fits.
    show(buttonBack, true);
    show(buttonClose, false);
}

void TrainCollectionPanel::SetCloseButton() {
    show(buttonBack, false);
    show(buttonClose, true);
}

void TrainCollectionPanel::actionBack() {
    if (mileController) mileController->actionTrainCollectionClose();
}

void TrainCollectionPanel::actionClose() {
    if (mileController) mileController->actionTrainCollectionClose2();
}

}  // namespace Velorin::Kivuto
