// The creation scene's interface as a node tree, under names the scene's code finds: the
// three button layers the train editor fills, the train pivot, the list scrollbar, the zoom
// buttons, the list, edit and create panels with their "Header" bands, the bottom bar with
// the footer, the car chooser and the stage dialog (each a dimmed panel with a "Dialog"),
// the input blocker, the tap bursts and the cover. Also the templates of the stored trains'
// select and edit buttons, the chooser's car buttons and the rail under a stored train.
// Only layout and pictures live here; the controller binds its operations to the parts.
//
//   CreationLayout ui = buildCreationLayout(sceneRoot);
//   ui.listCreate->onClick.add([c] { c->actionPanelSelectTrainsCreate(); });
//   registerCreationTemplates(world.templates(), uiAtlas, railTopY, 0.63f);
#pragma once
#include <memory>

#include "content/ui/scene_chrome.h"
#include "content/ui/stage_select_layout.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/texture_atlas.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace Velorin::Kivuto {

class TapEffects;

inline constexpr const char* kTrainSelectButtonTemplate = "TrainSelectButton";
inline constexpr const char* kTrainEditButtonTemplate = "TrainEditButton";
inline constexpr const char* kChooserButtonTemplate = "ButtonTrainSelect";
inline constexpr const char* kRailRowTemplate = "Rail2D";

// The car chooser's grid: three buttons (rear, middle, lead) to a row.
inline constexpr float kChooserWidth = 1158.0f;
inline constexpr float kChooserRowHeight = 120.0f;
inline constexpr float kChooserCellWidth = kChooserWidth / 3.0f;

struct CreationLayout {
    engine::Node* root = nullptr;  // "Canvas"
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* canvasRect = nullptr;

    engine::Node* layerSelect = nullptr;  // "UI_RelatedSpriteForSelect"
    engine::Node* layerEdit = nullptr;    // "UI_RelatedSpriteForEdit"
    engine::Node* layerCreate = nullptr;  // "UI_RelatedSpriteForCreate"
    engine::RectTransform* markPlus = nullptr;  // "MarkPlusImage", in the create layer
    engine::RectTransform* trainPivot = nullptr;
    engine::Scrollbar* listScrollbar = nullptr;
    engine::Node* zoomButtons = nullptr;  // "ButonZoom"
    engine::Button* enlarge = nullptr;    // "ButtonEnlarge": zoom in
    engine::Button* shrink = nullptr;     // "ButtonShrink": zoom out

    engine::Node* panelSelectTrains = nullptr;  // each panel has its "Header"
    engine::Node* panelEditTrains = nullptr;
    engine::Node* panelCreateTrain = nullptr;
    engine::Button* listBack = nullptr;  // "Header/ButtonBack" and so on
    engine::Button* listCreate = nullptr;
    engine::Button* listEdit = nullptr;
    engine::Button* listTest = nullptr;
    engine::Button* listCollection = nullptr;  // the collection book of the miles screen
    engine::Button* editBack = nullptr;
    engine::Button* createBack = nullptr;
    engine::Button* createComplete = nullptr;

    engine::RectTransform* bottom = nullptr;  // "Bottom", lifted above a banner
    engine::RectTransform* footer = nullptr;  // "Bottom/Footer"

    engine::RectTransform* subPanelSelectTrain = nullptr;  // the car chooser, with "Dialog"
    engine::Button* chooserBack = nullptr;                 // "Dialog/ButtonBack"
    engine::ScrollRect* chooserScroll = nullptr;
    engine::RectTransform* chooserContent = nullptr;
    StageDialogLayout stage;  // "SubPanelSelectStage"

    engine::Node* interruptInput = nullptr;
    TapEffects* tapEffects = nullptr;
    CoverLayout cover;
};

// Builds the canvas under `parent`; pictures from the "CreationUI", "PlayUI" and
// "Effects" atlases.
CreationLayout buildCreationLayout(engine::Node& parent);

// railTopY: where, in a rail row's own frame, the rail's top lies (the stored train's
// wheels stand there); trainScale: the scale the stored trains are shown at, which the
// sleepers follow. uiAtlas may be none (no renderer): the rail row draws nothing.
void registerCreationTemplates(engine::TemplateRegistry& registry, std::shared_ptr<const engine::TextureAtlas> uiAtlas,
                               float railTopY, float trainScale);

}  // namespace Velorin::Kivuto
