// The paging of the stage dialog and its new-stage badges. The first time the dialog opens
// in a visit of the creation scene the four later stages are marked new unless they carry
// a mark already, and every stage's badge (and the forward button's, while any stage is
// new) is shown from the marks; choosing a stage clears its mark elsewhere, and the next
// visit shows the change. The page buttons are shown only where there is a page to go to.
//
//   auto* panel = dialogNode->addComponent<StageSelectPanel>();   // node still switched off
//   panel->bind(stageDialogLayout);
//   dialogNode->setActive(true);                                  // the first showing
#pragma once
#include <array>
#include <string>

#include "content/ui/stage_select_layout.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Velorin::Kivuto {

class SnapScrollRect;

class StageSelectPanel : public engine::Component {
public:
    // The stages that count as new until first chosen.
    static constexpr int kFirstNewStage = 5;

    SnapScrollRect* snapScrollRect = nullptr;
    engine::Button* buttonPrev = nullptr;
    engine::Button* buttonNext = nullptr;
    std::array<engine::Node*, kStageCount> newIcons{};
    engine::Node* buttonNextNewIcon = nullptr;

    static std::string stageId(int number) { return "stage" + std::to_string(number); }

    // Takes the parts of a built dialog; the page buttons answer with the button sound.
    void bind(const StageDialogLayout& layout);

    void adjustPageButton();
    void actionPageNext();
    void actionPagePrev();
    void OnScrollStart();
    void OnScrollEnd();

    bool hasShown() const { return shown_; }
    void onEnable() override;

private:
    void firstShowing();
    int pageCount() const;
    bool shown_ = false;
};

}  // namespace Velorin::Kivuto
