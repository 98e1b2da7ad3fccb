// The stage dialog of the creation scene as a node tree: a dimmed full-screen panel
// ("SubPanelSelectStage") with its "Dialog": the close button, two swipeable pages of four
// stage cards ("stage1" .. "stage8", each with its new-stage badge "NewIcon"), and the page
// back and forward buttons, the forward one with a badge of its own.
//
//   StageDialogLayout s = buildStageDialogLayout(*canvasRoot);
//   s.stageButtons[2]->onClick.add([] { choose("stage3"); });
#pragma once
#include <array>

#include "engine/core/node.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class SnapScrollRect;

inline constexpr int kStageCount = 8;
inline constexpr int kStagesPerPage = 4;
inline constexpr int kStagePages = kStageCount / kStagesPerPage;

struct StageDialogLayout {
    engine::RectTransform* panel = nullptr;  // with "Dialog"
    engine::Button* back = nullptr;
    SnapScrollRect* pages = nullptr;
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    std::array<engine::Button*, kStageCount> stageButtons{};
    std::array<engine::Node*, kStageCount> newIcons{};
    engine::Node* nextNewIcon = nullptr;
};

StageDialogLayout buildStageDialogLayout(engine::Node& canvasRoot);

}  // namespace Velorin::Kivuto
