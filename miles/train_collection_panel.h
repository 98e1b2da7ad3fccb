// The collection book: every train of the catalogue on five pages, owned ones lit and
// locked ones dark, a ribbon with how many of them the user has, and a stamp on a page
// whose trains are all owned. It is the collection page of the miles dialog and opens from
// the miles page (with a back button) or from the creation scene's button (with a close
// button); the miles screen does both.
//
//   panel->RefreshCondition();   // counted again from the stored list
//   panel->SetCloseButton();
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Velorin::Kivuto {

class MileController;
class SnapScrollRect;

class TrainCollectionPanel : public engine::Component {
public:
    static constexpr int kPerPage = 12;
    static constexpr float kStampFade = 0.2f;

    std::vector<engine::Node*> trainFigs;  // one per catalogue row, in catalogue order
    SnapScrollRect* snapScrollRect = nullptr;
    engine::Button* buttonPrev = nullptr;
    engine::Button* buttonNext = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Text* tapePageNum = nullptr;
    MileController* mileController = nullptr;  // where back and close lead

    std::int32_t cnt = 0;
    std::int32_t cnt1 = 0, cnt2 = 0, cnt3 = 0, cnt4 = 0, cnt5 = 0;

    void RefreshCondition();
    void SetTrainStatus();
    void SetStamp();
    void HideStamp();
    void adjustPageButton();
    void actionPageNext();
    void actionPagePrev();
    void OnScrollStart();
    void OnScrollEnd();
    void SetBackButton();
    void SetCloseButton();
    void actionBack();
    void actionClose();

    // Whether a page (0 to 4) has all its trains; the stamp shows on it.
    bool pageComplete(int page) const;
    int pageCount() const;
    int currentPage() const;

    // The first showing: the stamp hidden, the scroll view heard, page 1, counted.
    void awake() override;

private:
    void resetCounters();
    std::int32_t* counterOf(int page);
    engine::Node* stamp() const;
    engine::Tween stampFade_;
};

}  // namespace Velorin::Kivuto
