// The miles dialog as a node tree: the dimming layer, the dialog frame with its board and
// its three pages (the miles page with its gauge and reward offer, the roulette, the
// collection book) and the result page of a won train, with every element named as the
// miles screen looks it up ("Center/Gauge/Bar", "Roulette/Mask/Disc/piece3/Train/Fig",
// "TrainResult/Flare/Flare2"). Only layout and pictures live here; the miles screen
// attaches its behaviour and binds the buttons.
//
//   registerMilesArt(renderer.textures());  registerEffectArt(renderer.textures());
//   MilesLayout ui = buildMilesLayout(*canvasNode, {.japanese = PlatformUtility::isJP(),
//                                                   .trainAtlas = kTrainAtlasName});
//   ui.stop->onClick.add(...);
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace Velorin::Kivuto {

class SnapScrollRect;

inline constexpr int kCollectionPages = 5;
inline constexpr int kCollectionPerPage = 12;

struct CollectionLayout {
    engine::Node* root = nullptr;                // the collection page
    std::vector<engine::Node*> trainFigs;        // one per catalogue row, in order
    SnapScrollRect* snapScrollRect = nullptr;    // five pages side by side
    engine::Button* buttonPrev = nullptr;
    engine::Button* buttonNext = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Text* tapePageNum = nullptr;
};

struct MilesLayout {
    engine::Node* panelMiles = nullptr;    // "PanelMiles": the dimming layer over the scene
    engine::Node* subPanel = nullptr;      // the dialog frame
    engine::Node* subPanelBase = nullptr;  // its board
    engine::Node* subPanelTrackMiles = nullptr;
    engine::Node* subPanelTrackRoulette = nullptr;
    engine::Node* subPanelTrackCollection = nullptr;
    engine::Node* subPanel2 = nullptr;                  // the result page
    engine::Node* subPanelMiles2TrainResult = nullptr;  // its "TrainResult"
    engine::Node* disc = nullptr;                       // "Roulette/Mask/Disc"
    engine::RawImage* stageImage = nullptr;             // "TrainResult/Stage": the 3D stage's picture

    // Miles page.
    engine::Button* buttonBack = nullptr;
    engine::Button* buttonCollection = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* rewardClose = nullptr;   // "Reward/ButtonClose"
    engine::Button* rewardButton = nullptr;  // "Reward/ButtonReward"
    // Roulette and result pages.
    engine::Button* buttonStop = nullptr;         // "Roulette/ButtonStop"
    engine::Button* buttonResultClose = nullptr;  // "TrainResult/ButtonClose"
    // The creation scene's test button (shown in test mode only) is the scene's own.

    CollectionLayout collection;
};

struct MilesLayoutOptions {
    bool japanese = true;
    std::string trainAtlas = "TrainAtlas";  // car pictures: "<trainAtlas>/Type12_01"
    float restY = 58.8f;                    // where the pages rest (80 on long screens)
};

// Builds the dialog under a canvas element (it stretches over it), hidden.
MilesLayout buildMilesLayout(engine::Node& canvasRoot, const MilesLayoutOptions& options);
// The collection page, under the dialog frame (buildMilesLayout calls it).
CollectionLayout buildCollectionLayout(engine::Node& subPanel, const MilesLayoutOptions& options);

}  // namespace Velorin::Kivuto
