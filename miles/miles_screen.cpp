/*
 * Assembles the miles screen from its layout, its 3D stage, the controller and the collection
 * panel. The layout hands out pointers to the nodes it made; these are copied into the controller
 * and the panel, and the buttons are then bound to their actions. The controller's node is
 * switched on last, when all of this is in place.
 */
#include "miles/miles_screen.h"

#include <functional>
#include <string>

#include "content/ui/effect_art.h"
#include "content/ui/miles_art.h"
#include "content/ui/miles_layout.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "miles/mile_controller.h"
#include "miles/miles_host.h"
#include "miles/miles_stage.h"
#include "miles/train_collection_panel.h"
#include "presentation/btn_animation.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {
namespace {

// A press button acts once its dip is over; a plain one at once.
void bind(engine::Button* button, std::function<void()> action) {
    // A button the layout did not make is skipped. Where a BtnAnimation sits on the node, the
    // action goes on its onClick instead of the button's own, so it is registered once and not run
    // twice per press.
    if (!button) return;
    if (auto* dip = button->node()->getComponent<BtnAnimation>())
        dip->onClick.add(std::move(action));
    else
        button->onClick.add(std::move(action));
}

}  // namespace

MileController* buildMilesScreen(engine::Node& canvasRoot, engine::World& world, MilesHost& host) {
    // A world with no renderer skips the art and still gets the whole screen with its logic.
    if (auto* renderer = world.service<engine::Renderer>()) {
        registerMilesArt(renderer->textures());
        registerEffectArt(renderer->textures());
    }
    MilesLayoutOptions options;
    options.japanese = PlatformUtility::isJP();
    options.trainAtlas = std::string(host.trainAtlasName());
    // The same restY goes to the layout here and to the controller below, so both agree on where
    // the dialog rests.
    options.restY = PlatformUtility::IsLongerThan16to9() ? MileController::kRestYLong : MileController::kRestY;
    const MilesLayout ui = buildMilesLayout(canvasRoot, options);
    // The stage goes under the scene root, not the canvas, and reaches the screen only through the
    // picture in stageImage.
    MilesStage* stage = MilesStage::build(world.sceneRoot(), ui.stageImage);

    // Made switched off, so that it wakes with its fields set.
    engine::Node* holder = canvasRoot.addChild("MileController");
    holder->setActive(false);
    auto* mile = holder->addComponent<MileController>();
    mile->host = &host;
    mile->dialogAnchoredPositionY = options.restY;
    mile->panelMiles = ui.panelMiles;
    mile->subPanel = ui.subPanel;
    mile->subPanelBase = ui.subPanelBase;
    mile->subPanelTrackMiles = ui.subPanelTrackMiles;
    mile->subPanelTrackRoulette = ui.subPanelTrackRoulette;
    mile->subPanelTrackCollection = ui.subPanelTrackCollection;
    mile->subPanel2 = ui.subPanel2;
    mile->subPanelMiles2TrainResult = ui.subPanelMiles2TrainResult;
    mile->disc = ui.disc;
    mile->stage = stage;
    mile->stageForTrackMiles = stage->node();
    mile->stageTrainPoint = stage->trainPoint;

    const CollectionLayout& book = ui.collection;
    auto* panel = book.root->addComponent<TrainCollectionPanel>();
    panel->trainFigs = book.trainFigs;
    panel->snapScrollRect = book.snapScrollRect;
    panel->buttonPrev = book.buttonPrev;
    panel->buttonNext = book.buttonNext;
    panel->buttonBack = book.buttonBack;
    panel->buttonClose = book.buttonClose;
    panel->tapePageNum = book.tapePageNum;
    // Panel and controller point at each other: the panel asks the controller to close the book,
    // and the controller reaches the panel through trainCollectionPanel.
    panel->mileController = mile;
    mile->trainCollectionPanel = panel;

    // The bound actions hold plain pointers to the controller and the panel, so both must live as
    // long as these buttons can be pressed.
    for (engine::Button* b : {ui.buttonBack, ui.buttonClose, ui.rewardClose}) bind(b, [mile] { mile->actionClose(); });
    bind(ui.buttonCollection, [mile] { mile->actionTrainCollectionOpen(); });
    bind(ui.rewardButton, [mile] { mile->actionReward(); });
    bind(ui.buttonStop, [mile] { mile->actionStopRoulette(); });
    bind(ui.buttonResultClose, [mile] { mile->actionTrainResultClose(); });
    bind(book.buttonPrev, [panel] { panel->actionPagePrev(); });
    bind(book.buttonNext, [panel] { panel->actionPageNext(); });
    bind(book.buttonBack, [panel] { panel->actionBack(); });
    bind(book.buttonClose, [panel] { panel->actionClose(); });

    holder->setActive(true);
    return mile;
}

}  // namespace Velorin::Kivuto
