// The creation scene's controller: set-up, the frame, the state machine, departure and the
// scene's way out. The list is in creation_controller_list.cpp, composing in
// creation_controller_compose.cpp.
#include "creation/creation_controller.h"

#include "composition/mark_plus_image.h"
#include "composition/train_2d.h"
#include "composition/train_atlas.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "content/ui/creation_layout.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "presentation/tap_effects.h"
#include "services/ad_spaces.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/scene_flow.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "shell/transition.h"

namespace Velorin::Kivuto {
namespace {

// The grid starts here and slides one pattern cell diagonally, again and again.
constexpr glm::vec3 kGridStart{-608.1f, -289.83f, 0.0f};
// Has to match the pattern's period, or the jump back at each restart of the loop becomes visible.
constexpr glm::vec3 kGridStep{60.0f, 60.0f, 0.0f};
constexpr float kGridSeconds = 1.7f;
// InitAnimation parks the headers here, 200 units up, and the footer 200 units down, before the
// first fade-in.
constexpr glm::vec2 kHeaderStart{0.0f, 200.0f};
constexpr glm::vec2 kFooterStart{0.0f, -200.0f};

// Accepts null, so a layout may leave parts out, and calls setActive only on a real change, so
// changeUI can run again without side effects on nodes already right.
void show(engine::Node* n, bool on) {
    if (n && n->activeSelf() != on) n->setActive(on);
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------

void CreationController::bindWorld(const CreationWorldNodes& w) {
    mainCamera = w.mainCamera;
    backgroundGrid = w.backgroundGrid;
    StageForCreate = w.stageForCreate;
    StageForUserTrains = w.stageForUserTrains;
    Rail2Ds = w.rail2Ds;
    Train2Ds = w.train2Ds;
    effect1 = w.effect1;
    trainAtlas_ = w.trainAtlas;
    uiAtlas = w.uiAtlas;
}

// Has to run before awake, which reads the pointers stored here: with `transition` still null, for
// example, awake would enter the first state at once and never hook the cover's callback.
void CreationController::bind(const CreationLayout& ui, const CreationWorldNodes& w) {
    canvas = ui.canvas;
    canvasRect = ui.canvasRect;
    Bottom = ui.bottom;
    footer = ui.footer;
    panelSelectTrains = ui.panelSelectTrains;
    panelEditTrains = ui.panelEditTrains;
    panelCreateTrain = ui.panelCreateTrain;
    subPanelSelectTrain = ui.subPanelSelectTrain;
    subPanelSelectStage = ui.stage.panel;
    layerCreate = ui.layerCreate;
    layerSelect = ui.layerSelect;
    layerEdit = ui.layerEdit;
    if (ui.markPlus) {
        engine::Node* m = ui.markPlus->node();
        // Takes the component the node already has, so that it doesn't end up with two.
        markPlusImage = m->getComponent<MarkPlusImage>() ? m->getComponent<MarkPlusImage>() : m->addComponent<MarkPlusImage>();
    }
    chooserContent = ui.chooserContent;
    chooserScroll = ui.chooserScroll;
    trainPivot = ui.trainPivot;
    ButonZoom = ui.zoomButtons;
    // The layout hands out buttons, but the controller keeps their nodes, since showing and hiding
    // works on nodes.
    buttonEnlarge = ui.enlarge ? ui.enlarge->node() : nullptr;
    buttonShrink = ui.shrink ? ui.shrink->node() : nullptr;
    listScrollbar = ui.listScrollbar;
    interruptInput = ui.interruptInput;
    buttonTest = ui.listTest ? ui.listTest->node() : nullptr;
    listBackButton = ui.listBack ? ui.listBack->node() : nullptr;
    tapEffects = ui.tapEffects;
    transition = Transition::attach(ui.cover);

    bindWorld(w);
    templates_.selectButton = kTrainSelectButtonTemplate;
    templates_.editButton = kTrainEditButtonTemplate;
    railRowTemplate = kRailRowTemplate;
    chooserButtonTemplate = kChooserButtonTemplate;

    // Buttons the layout lacks are skipped. The handlers below hold `this`, so the buttons must
    // not fire once the controller is gone.
    auto click = [](engine::Button* b, auto fn) {
        if (b) b->onClick.add(fn);
    };
    click(ui.listCreate, [this] { actionPanelSelectTrainsCreate(); });
    click(ui.listEdit, [this] { actionPanelSelectTrainsEdit(); });
    click(ui.listBack, [this] { actionPanelSelectTrainsBack(); });
    click(ui.listTest, [this] { actionPanelSelectTrainsTest(); });
    click(ui.editBack, [this] { actionPanelEditTrainsBack(); });
    click(ui.createBack, [this] { actionPanelCreateTrainBack(); });
    click(ui.createComplete, [this] { actionPanelCreateTrainComplete(); });
    click(ui.chooserBack, [this] { actionSubPanelSelectTrainBack(); });
    click(ui.stage.back, [this] { actionPanelSelectStageBack(); });
    click(ui.enlarge, [this] { zoomIn(); });
    click(ui.shrink, [this] { zoomOut(); });
}

void CreationController::awake() {
    singletonAwake();
    // When singletonAwake leaves this component marked for destruction, none of the set-up below
    // may run: it would change the frame rate, the camera and the flow on behalf of a controller
    // about to go.
    if (destroyPending()) return;
    engine::World* w = world();
    w->time().targetFrameRate = Define::isHQOn() ? 60 : 30;
    // A client set beforehand is kept; the world is searched only when there is none.
    if (!googleMobileAdsClient) googleMobileAdsClient = Helper::Ads::findBannerSpace(*w);

    // These shifts are relative, so running this twice would move the list's scrollbar and the
    // train pivot twice.
    if (PlatformUtility::IsLongerThan16to9()) {
        if (listScrollbar) listScrollbar->rectTransform()->anchoredPosition.x -= kLongScreenShift;
        if (trainPivot) trainPivot->anchoredPosition.x -= kLongScreenShift;
    }
    const bool tablet = PlatformUtility::IsTablet();
    zoomOrthSize = tablet ? ZOOM_ORTH_SIZE_TABLET : ZOOM_ORTH_SIZE;
    selectTrainScrollInitY = tablet ? SELECT_TRAIN_SCROLL_INIT_Y_TABLET : SELECT_TRAIN_SCROLL_INIT_Y;
    selectTrainIntervalY = SELECT_TRAIN_INTERVAL_Y;
    // The x of the pair is the size the scene opens with.
    setCameraSize(zoomOrthSize.x);

    // Comes before any state change, because the fades need the tweens and the dialog height that
    // this stores in `fades_`.
    InitAnimation();
    // Nothing shows before the first state is entered.
    changeUI();
    // changeUI doesn't handle the nodes from here on, so their first visibility is set one by one.
    show(ButonZoom, false);
    show(interruptInput, false);
    if (listScrollbar) show(listScrollbar->node(), false);
    if (markPlusImage) show(markPlusImage->node(), false);
    // Until the title exists there is nowhere to go back to from the list.
    show(listBackButton, canLeaveForTitle());

    if (!flow) flow = node()->addComponent<SceneFlow>();
    flow->transition = transition;
    if (transition) {
        transition->ShowCover(false);
        // Set before ready(), so that it is in place however soon the cover lifts. The first state
        // is entered from here, when the cover has gone.
        transition->HideCallBack = [this] { StartChangeState(); };
    }
    flow->ready();
    // Without a cover (or without tweens to fade it) nothing would call back.
    if (!transition || !engine::tweensOf(node())) StartChangeState();
}

void CreationController::start() {
    input_ = world()->service<engine::Input>();
    if (SoundManager* sm = SoundManager::Instance()) sm->playBGM("BGM_creation_loop");
    if (backgroundGrid) {
        // Placed before the tween is made, so the grid stands in the right spot even where no
        // tween manager exists.
        backgroundGrid->setLocalPosition(kGridStart);
        if (engine::TweenManager* tw = engine::tweensOf(node()))
            gridTween_ = engine::tweenLocalMove(*tw, backgroundGrid, kGridStart + kGridStep, kGridSeconds)
                             .setEase(engine::Ease::Linear)
                             .setLoops(-1, engine::LoopType::Restart);
    }
    if (googleMobileAdsClient) {
        googleMobileAdsClient->isChangeBannerHeightInPixels = true;
        adjustBottom();
    }
    scaleDialogsToScreen();
}

// A dialog wider than the screen (4:3 tablets) is drawn smaller, whole.
void CreationController::scaleDialogsToScreen() {
    if (!canvas) return;
    const float width = canvas->size().x;
    for (engine::RectTransform* panel : {subPanelSelectTrain, subPanelSelectStage}) {
        engine::Node* d = panel ? panel->node()->find("Dialog") : nullptr;
        if (!d) continue;
        engine::RectTransform* rt = engine::RectTransform::of(d);
        // Leaves 24 units free across the width and never enlarges: a dialog 970 wide on a canvas
        // of 800 gets 776 / 970 = 0.8. The inner max keeps a width of zero from being divided by.
        const float s = std::min(1.0f, (width - 24.0f) / std::max(1.0f, rt->sizeDelta.x));
        rt->scale = glm::vec3(s, s, 1.0f);
    }
}

// --- every frame ----------------------------------------------------------------------------

void CreationController::update() {
    // Comes first so that every conversion between world and screen later in this frame uses the
    // current screen size.
    syncCameraScreen();
    adjustBottom();
    if (trainMoveSeTimer > 0.0f) trainMoveSeTimer -= world()->time().deltaTime;

    // Nothing calls back when the departing train has gone; its position is watched here instead.
    // The rear coupler is preferred, so that the whole train has passed kGoStageX before the stage
    // dialog opens.
    if (isGoAnimation) {
        // A record without couplers has no end to watch: its train's own place stands in.
        Connecter2D* rear = goTrainRearConnecter2D.get();
        Train2D* going = goTrain_.get();
        // If coupler and train are both gone, x becomes kGoStageX + 1 and the departure ends at
        // once. Otherwise isGoAnimation would stay set and the touches blocked since the departure
        // began would stay blocked.
        const float x = rear ? rear->node()->position().x : going ? going->node()->position().x : kGoStageX + 1.0f;
        if (x > kGoStageX) {
            // Cleared before the change is started, so the next frame doesn't ask for it again.
            isGoAnimation = false;
            changeState(CREATION_STATE::SELECT_STAGE);
        }
    }
    placeMarkPlus();

    if (SceneFlow::backKeyPressed(input_)) {
        // Touches are blocked while a change runs; the back key waits for it too.
        if (isTouchBlocked() || (flow && flow->isLeaving())) return;
        // Each state runs the handler of its own on-screen back button, so sounds and checks are
        // the same either way.
        switch (state) {
            case CREATION_STATE::SELECT_STAGE: actionPanelSelectStageBack(); break;
            case CREATION_STATE::EDIT_TRAINS: actionPanelEditTrainsBack(); break;
            case CREATION_STATE::CREATE_TRAIN:
                // An open chooser is closed first; only a second press leaves composing.
                if (isChooserShown()) actionSubPanelSelectTrainBack();
                else actionPanelCreateTrainBack();
                break;
            case CREATION_STATE::INIT:
            case CREATION_STATE::SELECT_TRAINS: actionPanelSelectTrainsBack(); break;
        }
    }

    if (input_ && tapEffects && canvasRect)
        for (std::size_t i = 0; i < input_->pointerCount(); ++i) {
            // Every finger that went down in this frame gets its own effect. A point that can't be
            // converted shows it at the canvas's local origin.
            const engine::Pointer& p = input_->pointerAt(i);
            if (p.pressed) tapEffects->Tap(canvasRect->screenToLocal(p.position).value_or(glm::vec2(0.0f)));
        }
}

// Runs in start and again every frame, so the bar follows later changes of the banner or the
// canvas.
void CreationController::adjustBottom() {
    if (googleMobileAdsClient && Bottom && canvasRect) Helper::Ads::adjustBottomBar(*googleMobileAdsClient, *canvasRect, *Bottom);
}

// --- state machine --------------------------------------------------------------------------

void CreationController::StartChangeState() {
    // With no saved trains the list would be empty, so the scene opens in composing instead.
    changeState(existUserTrain() ? CREATION_STATE::SELECT_TRAINS : CREATION_STATE::CREATE_TRAIN);
}

bool CreationController::existUserTrain() const { return !Define::userTrains().userTrains.empty(); }

// Only starts the routine. `state` can keep its old value for half a second after this returns,
// while the old panels fade out, so callers must not count on the new state yet.
void CreationController::changeState(CREATION_STATE nextState) {
    world()->scheduler().start(_changeState(nextState), this);
}

// Runs in three parts: the old state's way out, the switch of `state`, the new state's way in.
// Touches are blocked from the start, and each case of the second switch has to end with
// EnableTouch, or the scene stops answering, the back key included.
engine::Routine CreationController::_changeState(CREATION_STATE nextState) {
    using S = CREATION_STATE;
    // Returns before touches are blocked, as nothing further down would run to free them.
    if (state == nextState) co_return;
    DisableTouch();

    switch (state) {
        case S::CREATE_TRAIN:
            DoAnimationHeaderFadeOut(headerOf(panelCreateTrain));
            DoAnimationBottomFadeOut();
            DoAnimationDialogFadeOut(subPanelSelectTrain);
            if (subPanelSelectTrain) show(subPanelSelectTrain->node(), false);
            show(ButonZoom, false);
            if (markPlusImage) show(markPlusImage->node(), false);
            // Gives the fades started above time to play before changeUI switches the panel off.
            co_await engine::WaitSeconds{0.5f};
            break;
        case S::EDIT_TRAINS:
            for (auto& t : userTrains2D)
                if (t) t->SetButtonPosition();
            for (auto& b : trainEditButtons)
                if (b) b->Hide();
            DoAnimationHeaderFadeOut(headerOf(panelEditTrains));
            DoAnimationBottomFadeOut();
            co_await engine::WaitSeconds{0.5f};
            break;
        case S::SELECT_TRAINS:
            // The train buttons go at once, ahead of the fade, whichever state comes next.
            hideSelectUI();
            // Composing uses another stage, so the list's trains and scrollbar disappear now
            // instead of after the half second.
            if (nextState == S::CREATE_TRAIN) {
                if (listScrollbar) show(listScrollbar->node(), false);
                show(StageForUserTrains, false);
            }
            // The stage dialog opens over the list, so header and bottom bar stay. The way in to
            // SELECT_TRAINS mirrors this: coming from SELECT_STAGE it neither fades them in nor
            // waits.
            if (nextState != S::SELECT_STAGE) {
                DoAnimationHeaderFadeOut(headerOf(panelSelectTrains));
                DoAnimationBottomFadeOut();
                co_await engine::WaitSeconds{0.5f};
            }
            break;
        case S::INIT:
        // Neither has anything to fade here; the stage dialog is hidden by changeUI once `state`
        // has changed.
        case S::SELECT_STAGE: break;
    }

    // Both are set only after the way out is done. changeUI reads `state`, so it must not be
    // called for the new panels before this point, and `prevState` decides below how much of the
    // list is rebuilt.
    prevState = state;
    state = nextState;

    switch (state) {
        case S::CREATE_TRAIN:
            killSelectUI();
            DoAnimationHeaderFadeIn(headerOf(panelCreateTrain));
            DoAnimationBottomFadeIn();
            // With no saved train there is no list to return to, so the back button is left out.
            // This is the same test that sends the scene straight to composing at the start.
            if (panelCreateTrain) show(panelCreateTrain->find("Header/ButtonBack"), existUserTrain());
            changeUI();
            co_await engine::WaitSeconds{0.3f};
            SetupTrainSelecter();
            playVoiceNextAtFirst = true;
            isCreated = false;
            ShowSubPanelSelectTrain();
            DoAnimationDialogFadeIn(subPanelSelectTrain);
            show(buttonShrink, true);
            show(buttonEnlarge, false);
            co_await engine::WaitSeconds{0.5f};
            EnableTouch();
            break;
        case S::SELECT_TRAINS:
            if (prevState != S::SELECT_STAGE) {
                DoAnimationHeaderFadeIn(headerOf(panelSelectTrains));
                DoAnimationBottomFadeIn();
            }
            changeUI();
            showSelectUI();
            showEditingUI();
            // After INIT there is no list yet, and entering CREATE_TRAIN or SELECT_STAGE destroyed
            // its buttons through killSelectUI, so the trains are loaded afresh. Deleting first
            // prevents doubles. Coming from EDIT_TRAINS the existing trains are kept.
            if (prevState == S::INIT || prevState == S::CREATE_TRAIN || prevState == S::SELECT_STAGE) {
                deleteTrains();
                loadTrains();
            }
            if (prevState != S::SELECT_STAGE) co_await engine::WaitSeconds{0.5f};
            EnableTouch();
            break;
        case S::EDIT_TRAINS:
            DoAnimationHeaderFadeIn(headerOf(panelEditTrains));
            DoAnimationBottomFadeIn();
            changeUI();
            // Buttons are placed before they are shown, so none appears at an old position. Empty
            // entries in either list are skipped.
            for (auto& t : userTrains2D)
                if (t) t->SetButtonPosition();
            for (auto& b : trainEditButtons)
                if (b) b->Show();
            co_await engine::WaitSeconds{0.5f};
            EnableTouch();
            break;
        case S::SELECT_STAGE:
            killSelectUI();
            changeUI();
            DoAnimationDialogFadeIn(subPanelSelectStage);
            // Doesn't wait for the fade, so the dialog can be used while it appears. This also
            // lifts the block set when the train departed.
            EnableTouch();
            break;
        case S::INIT: EnableTouch(); break;
    }
}

// Works out panel visibility from `state` alone, so it can be called at any time and as often as
// needed. In INIT every condition is false and all of these stay hidden.
void CreationController::changeUI() {
    using S = CREATION_STATE;
    // Choosing a stage counts as the list, because its dialog lies over the trains.
    const bool list = state == S::SELECT_TRAINS || state == S::SELECT_STAGE;
    show(panelSelectTrains, list);
    show(panelEditTrains, state == S::EDIT_TRAINS);
    show(StageForUserTrains, list || state == S::EDIT_TRAINS);
    if (subPanelSelectStage) show(subPanelSelectStage->node(), state == S::SELECT_STAGE);
    show(panelCreateTrain, state == S::CREATE_TRAIN);
    show(StageForCreate, state == S::CREATE_TRAIN);
}

// A switch, not a counter: one EnableTouch undoes any number of these calls.
void CreationController::DisableTouch() {
    show(interruptInput, true);
    engine::Log::info("DisableTouch");
}

void CreationController::EnableTouch() {
    show(interruptInput, false);
    engine::Log::info("EnableTouch");
}

// The blocking node's own active flag is the only record of the block. Without that node, touches
// never count as blocked.
bool CreationController::isTouchBlocked() const { return interruptInput && interruptInput->activeSelf(); }

// Decides both whether the list's back button is shown and whether its handler leaves, so the back
// key can't leave either when there is no title scene.
bool CreationController::canLeaveForTitle() const { return world() && world()->hasScene(SceneName::Title); }

// --- layers of buttons ----------------------------------------------------------------------

void CreationController::showSelectUI() { show(layerSelect, true); }
void CreationController::hideSelectUI() { show(layerSelect, false); }
void CreationController::showEditingUI() { show(layerEdit, true); }
void CreationController::hideEditingUI() { show(layerEdit, false); }

// Destroys the buttons but not the layer, so showSelectUI can show the layer again with a new set.
void CreationController::killSelectUI() {
    if (!layerSelect) return;
    for (const auto& child : layerSelect->children()) child->destroy();
}

// --- buttons of the list and the dialogs ------------------------------------------------------

void CreationController::actionPanelSelectTrainsCreate() {
    playSE("SE901_common_btn_default");
    changeState(CREATION_STATE::CREATE_TRAIN);
}

void CreationController::actionPanelSelectTrainsEdit() {
    playSE("SE901_common_btn_default");
    changeState(CREATION_STATE::EDIT_TRAINS);
}

void CreationController::actionPanelSelectTrainsBack() {
    playSE("SE902_common_btn_close");
    if (!canLeaveForTitle() || !flow) {
        engine::Log::info("Creation: no title scene to go back to");
        return;
    }
    flow->leave(SceneName::Title);
}

void CreationController::actionPanelSelectTrainsTest() {
    playSE("SE901_common_btn_default");
    engine::Log::info("ButtonTest: ", Define::userTrains().ToString());
}

void CreationController::actionPanelEditTrainsBack() {
    playSE("SE902_common_btn_close");
    changeState(CREATION_STATE::SELECT_TRAINS);
}

// Same target as the back button of editing, but with SELECT_STAGE as the previous state the
// trains are deleted and loaded again, including the one that drove off.
void CreationController::actionPanelSelectStageBack() {
    playSE("SE902_common_btn_close");
    changeState(CREATION_STATE::SELECT_TRAINS);
}

// --- departure --------------------------------------------------------------------------------

void CreationController::playGoSE() {
    playVoice("V207_creation_go");
    playSE("SE206_creation_effect_go");
}

void CreationController::actionPanelSelectTrainsSelectTrain(Train2D* t) {
    // One train departs at a time, and only from the list.
    if (isGoAnimation || state != CREATION_STATE::SELECT_TRAINS || !t) return;
    // One index serves the trains, their rear couplers and the saved records, so the three lists
    // must keep the same order.
    const int i = indexOf(t);
    if (i < 0) return;
    playGoSE();
    isGoAnimation = true;
    goTrainRearConnecter2D = userTrains2DrearConnecter[static_cast<std::size_t>(i)];
    goTrain_ = t;
    const UserTrains stored = Define::userTrains();
    // If the saved list is shorter than the one on screen, Define::userTrain keeps its earlier
    // value and the departure goes on.
    if (i < static_cast<int>(stored.userTrains.size())) Define::userTrain = stored.userTrains[static_cast<std::size_t>(i)];
    hideSelectUI();
    t->AppearWagons(Wagon2D::AppearType::GO);
    if (engine::TweenManager* tw = engine::tweensOf(node())) {
        engine::Node* n = t->node();
        // Moves along x by an amount relative to where the train stands, so any row of the list
        // can use it. The first stretch speeds up, the second keeps an even pace.
        auto along = [tw, n](float by, float seconds, engine::Ease ease) {
            return engine::tweenLocalMoveAxis(*tw, n, 0, by, seconds).setRelative().setEase(ease);
        };
        goSequence_ = tw->sequence()
                          .append(along(kGoNearX, kGoNearSeconds, engine::Ease::InCubic))
                          .append(along(kGoFarX, kGoFarSeconds, engine::Ease::Linear))
                          .setTarget(n);
        goSequence_.play();
    } else {
        // Without tweens the train jumps the same total distance at once, and update watches its
        // position just the same.
        glm::vec3 p = t->node()->localPosition();
        p.x += kGoNearX + kGoFarX;
        t->node()->setLocalPosition(p);
    }
    // `state` is still SELECT_TRAINS while the train drives, so the block is set by hand here;
    // entering SELECT_STAGE lifts it.
    DisableTouch();
}

void CreationController::actionPanelSelectStageSelect(const std::string& stageId) {
    // The cover is on its way down: a second choice would change nothing but the record.
    if (flow && flow->isLeaving()) return;
    // The choice is recorded before leave() is called, so it is in place by the time the scene
    // goes. There is no state change: the dialog stays open until then.
    Define::SetNewStage(stageId, false);
    playSE("SE901_common_btn_default");
    Define::world_id = stageId;
    if (flow) flow->leave(SceneName::Game);
}

// --- presentation -------------------------------------------------------------------------------

engine::RectTransform* CreationController::headerOf(engine::Node* panel) {
    // Gives null for a missing panel and for one without a child named "Header".
    engine::Node* h = panel ? panel->find("Header") : nullptr;
    return h ? engine::RectTransform::of(h) : nullptr;
}

// Puts headers, footer and dialogs in the hidden pose their fade-ins start from. The dialog height
// is settled first, because both `fades_` and the dialogs' starting positions below are taken from
// it.
void CreationController::InitAnimation() {
    if (PlatformUtility::IsLongerThan16to9()) dialogAnchoredPositionY = kDialogYLongScreen;
    fades_.tweens = engine::tweensOf(node());
    fades_.dialogY = dialogAnchoredPositionY;
    show(buttonTest, Define::test_mode);
    for (engine::Node* p : {panelSelectTrains, panelEditTrains, panelCreateTrain})
        if (engine::RectTransform* h = headerOf(p)) h->anchoredPosition = kHeaderStart;
    if (footer) footer->anchoredPosition = kFooterStart;
    for (engine::RectTransform* panel : {subPanelSelectTrain, subPanelSelectStage}) {
        if (!panel) continue;
        if (auto* g = panel->node()->getComponent<engine::CanvasGroup>()) g->alpha = 0.0f;
        if (engine::Node* d = panel->node()->find("Dialog")) {
            // Starts kDialogRise away from its resting height and fully transparent. The panel and
            // the dialog inside it have separate groups, so both are set to zero.
            engine::RectTransform::of(d)->anchoredPosition = {0.0f, dialogAnchoredPositionY + PanelFades::kDialogRise};
            if (auto* g = d->getComponent<engine::CanvasGroup>()) g->alpha = 0.0f;
        }
    }
}

void CreationController::DoAnimationHeaderFadeIn(engine::RectTransform* rt) { fades_.headerFadeIn(rt); }
void CreationController::DoAnimationHeaderFadeOut(engine::RectTransform* rt) { fades_.headerFadeOut(rt); }
void CreationController::DoAnimationBottomFadeIn() { fades_.bottomFadeIn(footer); }
void CreationController::DoAnimationBottomFadeOut() { fades_.bottomFadeOut(footer); }
void CreationController::DoAnimationDialogFadeIn(engine::RectTransform* rt) { fades_.dialogFadeIn(rt); }
void CreationController::DoAnimationDialogFadeOut(engine::RectTransform* rt) { fades_.dialogFadeOut(rt); }

// --- the world and the canvas ----------------------------------------------------------------------

std::string_view CreationController::trainAtlasName() const { return trainAtlas_ ? kTrainAtlasName : ""; }

// The renderer gives the camera the screen's size when it draws; until then (and in runs
// without one) the canvas's screen stands in, so conversions agree with the touches.
void CreationController::syncCameraScreen() {
    if (!mainCamera || !canvas) return;
    const glm::ivec2 screen(canvas->screenSize());
    // A size of zero is ignored, as conversions would divide by it, and an unchanged size isn't
    // set again, since this runs every frame.
    if (screen.x > 0 && screen.y > 0 && screen != mainCamera->screenSize()) mainCamera->setScreenSize(screen.x, screen.y);
}

// Goes from world to screen pixels to canvas units. Without a camera or canvas the world's x and y
// are returned as they are.
glm::vec2 CreationController::GetCanvasPosition(const glm::vec3& worldPosition) {
    if (!mainCamera || !canvas) return glm::vec2(worldPosition);
    syncCameraScreen();
    const glm::vec3 s = mainCamera->worldToScreen(worldPosition);
    return canvas->screenToCanvas({s.x, s.y});
}

// A screen point has no depth of its own, so kAreaZ supplies it. Without a camera the pixels come
// back unchanged, with z at 0.
glm::vec3 CreationController::screenToWorld(glm::vec2 screenPos) {
    if (!mainCamera) return glm::vec3(screenPos, 0.0f);
    syncCameraScreen();
    return mainCamera->screenToWorld({screenPos.x, screenPos.y, kAreaZ});
}

void CreationController::setCameraSize(float size) {
    // A zoom still running would overwrite the new size on its next step, so it is stopped first.
    zoomTween_.kill();
    if (mainCamera) mainCamera->orthographicSize = size;
}

// --- sounds ------------------------------------------------------------------------------------------

void CreationController::playSE(const char* clip) const {
    // Where no sound manager exists the call is silent, which lets the button handlers play sounds
    // without checking.
    if (SoundManager* sm = SoundManager::Instance()) sm->playSE(clip);
}

void CreationController::playVoice(const char* clip) const {
    if (SoundManager* sm = SoundManager::Instance()) sm->playVoice(clip);
}

}  // namespace Velorin::Kivuto
