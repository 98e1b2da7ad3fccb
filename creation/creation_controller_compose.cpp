// The creation scene's composing: the car chooser, the first car and every further one,
// taking cars out, zooming, and storing or discarding the composition.
#include "composition/button_train_select.h"
#include "composition/mark_plus_image.h"
#include "composition/train_2d.h"
#include "composition/train_layout.h"
#include "content/ui/creation_layout.h"
#include "creation/creation_controller.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/json_record.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "play/catalogue/train_define.h"
#include "presentation/effect1.h"
#include "services/firebase_analytics_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {
namespace {

// Carries one composition from its first car to a stored or discarded train. A plus button enters
// through AddWagon, which remembers the coupling and side and swaps the plus buttons for the
// chooser; the picked car returns through actionSubPanelSelectTrainSelect, which creates the train
// or extends it at that coupling. A null creatingTrain means that no first car exists yet, and
// several branches turn on it. Completing and going back share leavingState_, drop the train,
// reset the camera and change state a moment later. Zooming hides the editor's buttons and places
// them again once the camera has settled.
constexpr float kVoiceAfter = 0.2f;
constexpr glm::vec2 kMarkAbove{0.0f, 92.0f};  // the hint stands over its plus button
constexpr float kMarkBob = 14.0f;
constexpr float kMarkBobSeconds = 0.45f;

// Accepts null, so optional scene nodes can be passed unchecked, and calls setActive only on a
// real change.
void show(engine::Node* n, bool on) {
    if (n && n->activeSelf() != on) n->setActive(on);
}

}  // namespace

// --- the car chooser --------------------------------------------------------------------------

std::vector<ButtonTrainSelect*> CreationController::chooserButtons() const {
    std::vector<ButtonTrainSelect*> out;
    if (!chooserContent) return out;
    // Buttons already marked for destruction can still be children here; skipping them keeps a
    // rebuilt chooser from counting its old ones.
    for (const auto& child : chooserContent->node()->children())
        if (auto* b = child->getComponent<ButtonTrainSelect>(); b && !child->destroyPending()) out.push_back(b);
    return out;
}

bool CreationController::isChooserShown() const { return subPanelSelectTrain && subPanelSelectTrain->node()->activeSelf(); }

// Rear, middle and lead side by side, so each row reads like a little train.
void CreationController::placeChooserButton(engine::Node* button, int index) const {
    engine::RectTransform* rt = engine::RectTransform::of(button);
    // Anchored to the top centre of the content, so rows count downward as negative y and the
    // middle column sits at x 0.
    rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Index 4 gives row 1, column 1: x is 0 and y is -1.5 row heights, the centre of the second
    // row's middle cell.
    const int row = index / 3, column = index % 3;
    rt->anchoredPosition = {(static_cast<float>(column) - 1.0f) * kChooserCellWidth,
                            -(static_cast<float>(row) + 0.5f) * kChooserRowHeight};
    rt->scale = glm::vec3(1.0f);
}

// Fills the chooser on the first call and leaves it alone afterwards, unless
// isTrainSelecterForceReload asks for the existing buttons to be replaced.
void CreationController::SetupTrainSelecter() {
    if (!chooserContent) return;
    const std::vector<ButtonTrainSelect*> existing = chooserButtons();
    if (isTrainSelecterForceReload && !existing.empty()) {
        for (ButtonTrainSelect* b : existing) b->node()->destroy();
        if (chooserScroll) chooserScroll->setVerticalNormalizedPosition(1.0f);
        isTrainSelecterForceReload = false;
    } else if (!existing.empty()) {
        return;
    }
    engine::World* w = world();
    // Both counters advance only for ids the catalogue knows, so a skipped id leaves no gap in the
    // grid. Each id uses three indexes, which keeps index / 3 equal to its row.
    int index = 0, rows = 0;
    for (const std::string& id : Define::AvailableTrainList()) {
        // An id the catalogue does not know has no pictures to offer.
        if (!TrainDefine::Instance().getParam(id)) continue;
        for (WagonType type : {WagonType::REAR, WagonType::MIDDLE, WagonType::LEAD}) {
            engine::Node* n = w->templates().instantiate(chooserButtonTemplate, chooserContent->node());
            // Without a template a bare node takes its place, which is why the component below is
            // added when it is not found.
            if (!n) n = chooserContent->node()->addChild(chooserButtonTemplate);
            n->setName(TrainLayout::wagonSpriteName(id, type, false));
            placeChooserButton(n, index++);
            auto* b = n->getComponent<ButtonTrainSelect>() ? n->getComponent<ButtonTrainSelect>() : n->addComponent<ButtonTrainSelect>();
            // The chooser is closed while it is filled: the button's own look-up of its
            // parts waits for the first showing, so they are handed over here.
            if (!b->trainImage)
                if (engine::Node* pic = n->find(ButtonTrainSelect::kImageName)) b->trainImage = pic->getComponent<engine::Image>();
            if (!b->IconNewGO) b->IconNewGO = n->find(ButtonTrainSelect::kNewMarkName);
            b->host = this;
            b->SetUp(id, type);
        }
        ++rows;
    }
    // The content is exactly as tall as its rows: five known trains make fifteen buttons, and the
    // last row's centre at -4.5 row heights leaves half a row below it.
    chooserContent->sizeDelta = {kChooserWidth, kChooserRowHeight * static_cast<float>(rows)};
}

void CreationController::ShowSubPanelSelectTrain() {
    if (!subPanelSelectTrain) return;
    playSE("SE234_creation_plus");
    engine::Node* panel = subPanelSelectTrain->node();
    show(panel, true);
    engine::Node* back = panel->find("Dialog/ButtonBack");
    engine::Node* first = panel->find("Dialog/TitleFrame/Title First");
    engine::Node* next = panel->find("Dialog/TitleFrame/Title Next");
    // Captured by value for the delayed voice, so the spoken line matches the title shown now even
    // if a car is picked before it plays.
    const bool composing = creatingTrain.get() != nullptr;
    // With neither a train in progress nor a stored one there is nothing to go back to, so the
    // first car has to be chosen.
    show(back, composing || existUserTrain());
    show(next, composing);
    show(first, !composing);
    world()->scheduler().delayedCall(kVoiceAfter, [this, composing] { composing ? VoiceCreateTsugiha() : VoiceCreateSaisho(); },
                                     {.owner = this});
}

void CreationController::VoiceCreateTsugiha() {
    // Once per composition: the child knows the way after the first time.
    if (!playVoiceNextAtFirst) return;
    playVoice("V243_creation_select_next");
    playVoiceNextAtFirst = false;
}

void CreationController::VoiceCreateSaisho() { playVoice("V242_creation_select_first"); }

void CreationController::actionSubPanelSelectTrainSelect(const std::string& trainId, WagonType wagonType) {
    // The chooser is switched off just below, so a second press on one of its buttons ends here
    // and adds no second car.
    if (state != CREATION_STATE::CREATE_TRAIN || !isChooserShown()) return;
    DoAnimationDialogFadeOut(subPanelSelectTrain);
    show(subPanelSelectTrain->node(), false);
    // The first car needs no coupling. createTrain shows the plus buttons itself, and completion
    // is not held back on this path.
    if (!creatingTrain) {
        createTrain(trainId, wagonType);
        show(ButonZoom, true);
        return;
    }
    // Uses the coupling and side that AddWagon stored when the chooser was opened.
    creatingTrain->AddWagon(addTargetConnecter2D.get(), trainId, wagonType, addTargetConnecter2DPosXIsPositive);
    if (markPlusImage) show(markPlusImage->node(), false);
    showCreatingUI();
    show(ButonZoom, true);
    touchInterruptComplete(kCompleteRefusal);
}

void CreationController::createTrain(const std::string& trainId, WagonType wagonType) {
    if (!StageForCreate) return;
    engine::Node* n = world()->templates().instantiate(trainTemplate, StageForCreate);
    if (!n) n = StageForCreate->addChild(trainTemplate);
    n->setLocalPosition({0.0f, kCreateTrainY, 0.0f});
    n->setLocalScale(glm::vec3(1.0f));
    auto* t = n->getComponent<Train2D>() ? n->getComponent<Train2D>() : n->addComponent<Train2D>();
    // The host and the effect callback are set before Create, so they are in place while the first
    // car is built.
    t->host = this;
    t->playEffect1 = [this](Connecter2D& c) {
        if (!effect1) return;
        glm::vec3 p = c.node()->position();
        p.z -= 1.0f;  // in front of the train
        effect1->node()->setPosition(p);
        effect1->Invoke();
    };
    creatingTrain = t;
    t->Create(trainId, wagonType);
    showCreatingUI();

    // The hint points at the plus button a first car wants: behind a lead car, else in front.
    MarkPlusImage* mark = markPlusImage.get();
    // Can only be read after Create; without a first car there is no coupling for the hint to
    // point at.
    Wagon2D* first = t->firstWagon.get();
    if (!mark || !first) return;
    mark->connecter2D = wagonType == WagonType::LEAD ? first->leftConnecter : first->rightConnecter;
    show(mark->node(), true);
    // Must follow the show above, because placeMarkPlus returns early while the hint is inactive.
    placeMarkPlus();
    if (engine::Node* arrow = mark->node()->find("Arrow"))
        if (engine::TweenManager* tw = engine::tweensOf(node())) {
            // The bob loops without end, so the one from an earlier composition is stopped before
            // a new one starts on the same arrow.
            tw->kill(arrow);
            engine::RectTransform* rt = engine::RectTransform::of(arrow);
            // Starts from zero, so the arrow swings between 0 and 14 even if the last bob was
            // stopped halfway.
            rt->anchoredPosition = {0.0f, 0.0f};
            tw->to<float>([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, kMarkBob,
                          kMarkBobSeconds)
                .setEase(engine::Ease::InOutSine)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setTarget(arrow);
        }
}

// Puts the hint over its coupling as the camera currently sees it, and hides it once that coupling
// is gone. A coupling at canvas (100, -50) puts the hint at (100, 42).
void CreationController::placeMarkPlus() {
    MarkPlusImage* mark = markPlusImage.get();
    if (!mark || !mark->node()->activeSelf()) return;
    Connecter2D* c = mark->connecter2D.get();
    if (!c) {
        show(mark->node(), false);
        return;
    }
    engine::RectTransform::of(mark->node())->setLocalPosition(GetCanvasPosition(c->node()->position()) + kMarkAbove);
}

// --- the editor's buttons --------------------------------------------------------------------------

void CreationController::AddWagon(Connecter2D* connecter2D, bool btnPosXIsPositive) {
    // While the chooser is open a further plus press is ignored, so the remembered coupling cannot
    // change under it.
    if (state != CREATION_STATE::CREATE_TRAIN || isChooserShown()) return;
    addTargetConnecter2D = connecter2D;
    addTargetConnecter2DPosXIsPositive = btnPosXIsPositive;
    hideCreatingUI();
    DoAnimationDialogFadeIn(subPanelSelectTrain);
    ShowSubPanelSelectTrain();
    show(ButonZoom, false);
}

void CreationController::RemoveWagon(Wagon2D* wagon2D) {
    if (!creatingTrain || !wagon2D) return;
    creatingTrain->RemoveWagon(wagon2D);
    // Removing a car holds back completion just as adding one does.
    touchInterruptComplete(kCompleteRefusal);
}

void CreationController::showCreatingUI() { show(layerCreate, true); }
void CreationController::hideCreatingUI() { show(layerCreate, false); }
bool CreationController::isCreatingUIShown() const { return layerCreate && layerCreate->activeSelf(); }

// Each change refuses completion for its own second, however the seconds overlap.
void CreationController::touchInterruptComplete(float duration) {
    world()->scheduler().start(_touchInterruptComplete(duration), this);
}

// Counts overlapping refusals, so the flag falls only when the last one ends. With an addition at
// 0 s and a removal at 0.6 s the count reaches 2, drops to 1 at 1.0 s with completion still
// refused, and reaches 0 at about 1.6 s.
engine::Routine CreationController::_touchInterruptComplete(float duration) {
    ++completeRefusals_;
    isInterruptComplete = true;
    co_await engine::WaitSeconds{duration};
    isInterruptComplete = --completeRefusals_ > 0;
}

// --- leaving the composition -------------------------------------------------------------------------

void CreationController::actionSubPanelSelectTrainBack() {
    if (leavingState_ || !isChooserShown()) return;
    playSE("SE902_common_btn_close");
    // With no car chosen yet, back leaves composing altogether; otherwise it only closes the
    // chooser and returns to the train as it was.
    if (!creatingTrain) {
        changeState(CREATION_STATE::SELECT_TRAINS);
        return;
    }
    DoAnimationDialogFadeOut(subPanelSelectTrain);
    show(subPanelSelectTrain->node(), false);
    showCreatingUI();
    show(ButonZoom, true);
}

void CreationController::actionPanelCreateTrainComplete() {
    Train2D* t = creatingTrain.get();
    // Needs a train, no running refusal from a recent change, and no departure already under way.
    if (isInterruptComplete || !t || leavingState_) return;
    // Touches stop at once: a second press before the change would store the train twice.
    leavingState_ = true;
    DisableTouch();
    isCreated = true;
    UserTrains stored = Define::userTrains();
    if (auto* a = Helper::Firebase::FirebaseAnalyticsUtility::Instance()) {
        a->LogEventCreateTrain();
        a->SetUserPropertyCreatedTrainCount(static_cast<int>(stored.userTrains.size()));
    }
    if (SoundManager::voiceRuleHolds()) playVoice("V244_creation_complete");
    else playSE("SE232_creation_complete");
    // The new train goes to the front, so it takes index 0 and the others move down one. Its data
    // has to be taken before the node is destroyed below.
    stored.userTrains.insert(stored.userTrains.begin(), t->CreateUserTrainData());
    const std::string text = engine::json::dumpRecord(stored);
    engine::Log::info(text);
    Define::setUserTrains(stored);
    t->node()->destroy();
    creatingTrain = nullptr;
    // The child may have zoomed out, so the camera returns to the near size before the list
    // appears.
    setCameraSize(zoomOrthSize.x);
    hideCreatingUI();
    world()->scheduler().delayedCall(kChangeAfter, [this] {
        // Released just before the change, so that complete and back work again in the next
        // composition.
        leavingState_ = false;
        changeState(CREATION_STATE::SELECT_TRAINS);
    }, {.owner = this});
}

void CreationController::actionPanelCreateTrainBack() {
    // Running refusals are not checked here: a composition can be dropped right after a change,
    // though not stored.
    if (leavingState_) return;
    leavingState_ = true;
    DisableTouch();
    // Nothing is stored.
    if (Train2D* t = creatingTrain.get()) t->node()->destroy();
    creatingTrain = nullptr;
    playSE("SE902_common_btn_close");
    setCameraSize(zoomOrthSize.x);
    world()->scheduler().delayedCall(kChangeAfter, [this] {
        leavingState_ = false;
        changeState(CREATION_STATE::SELECT_TRAINS);
    }, {.owner = this});
}

// --- zoom ------------------------------------------------------------------------------------------------

void CreationController::zoomIn() { zoom(zoomOrthSize.x, true); }
// The larger orthographic size shows more of the world: going from 3 to 6 draws the cars at half
// the size.
void CreationController::zoomOut() { zoom(zoomOrthSize.y, false); }

// The plus buttons and zoom controls are hidden while the size changes, since canvas positions
// worked out for the old size no longer fit the cars.
void CreationController::zoom(float to, bool in) {
    playSE(in ? "SE233_creation_zoomin" : "SE233_creation_zoomout");
    show(ButonZoom, false);
    hideCreatingUI();
    // Runs when the tween completes, or at once when there is none. The train is looked up here
    // rather than captured, because it may be gone by then.
    auto done = [this, in] {
        if (Train2D* t = creatingTrain.get()) {
            for (Wagon2D* w : t->GetWagon2Ds()) w->SetButtonPosition();
            for (Connecter2D* c : t->GetConnecter2Ds()) c->SetButtonPosition();
        }
        show(ButonZoom, true);
        // Only the opposite step is offered next: after zooming in the shrink button shows, after
        // zooming out the enlarge button.
        show(buttonShrink, in);
        show(buttonEnlarge, !in);
        showCreatingUI();
    };
    engine::TweenManager* tw = engine::tweensOf(node());
    // Without a tween manager or camera the size is set in one step and the buttons return
    // immediately.
    if (!tw || !mainCamera) {
        setCameraSize(to);
        done();
        return;
    }
    // Stops a zoom still running, so that two tweens never drive the camera size at once.
    zoomTween_.kill();
    engine::Camera* cam = mainCamera;
    zoomTween_ = tw->to<float>([cam] { return cam->orthographicSize; }, [cam](float s) { cam->orthographicSize = s; }, to,
                               kZoomSeconds)
                     .setTarget(cam->node())
                     .onComplete(done);
}

}  // namespace Velorin::Kivuto
