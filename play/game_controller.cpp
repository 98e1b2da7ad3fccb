/*
 * Takes a stage id to a running train, then keeps the scene going frame by frame. start fills in a
 * missing stage or train and launches a routine that builds the stage, copies its rails and points
 * into members and calls TR, which places the player's train and enters TRAIN_PLAY. That state
 * gates the brake and crossing checks in update and the camera follow in lateUpdate; a failed load
 * stays in LOAD, so neither runs. The trains report back through the observer methods, which feed
 * the sound manager and the listener.
 */
#include "play/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preference_store.h"
#include "engine/render/world_picker.h"
#include "play/independent_sight_object.h"
#include "play/stage_loader.h"
#include "services/firebase_analytics_utility.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/graphics_quality.h"
#include "shell/sound_manager.h"
#include "shell/template_holder.h"
#include "track/independent_sight_builder.h"
#include "track/pin_builder.h"
#include "track/rail_builder.h"

namespace Velorin::Kivuto {

// --- creation and start -----------------------------------------------------------------

void GameController::awake() {
    // Only raises the flag, so a true set before activation survives on a device that is not a
    // tablet. The zoom follows from the result and has to be chosen after it.
    if (PlatformUtility::IsTablet()) isTablet = true;
    cameraZoom = isTablet ? INIT_ZOOM_TABLET : INIT_ZOOM;
    SetHQSettings();
    // The key is written only once all samples are in, so a run that ends earlier measures again
    // next time.
    if (!Define::prefs().hasKey(Define::prefKeySetFirstPerformanceTest))
        world()->scheduler().delayedCall(5.0f, [this] { FirstPerformanceTestStart(); }, {.owner = this});
    singletonAwake();
    Define::playTime = 0.0f;
}

void GameController::SetHQSettings() {
    const bool hq = Define::isHQOn();
    applyGraphicsQuality(*world(), hq);
    if (!hq) postProcessing = false;
}

// The defaults have to be in place before loadWorld: the stage id is dereferenced for the crossing
// flag and the load, and the train's wagon count goes into the stage build.
void GameController::start() {
    engine::World* w = world();
    w->time().fixedDeltaTime = 0.1f;
    // Counted now, saved with the next write of anything else.
    Define::countUp(Define::prefKeyHowManyGames);
    if (!uiController)
        if (engine::Node* n = w->findNode("UIController")) uiController = n->getComponent<UIController>();
    if (!Define::world_id) Define::world_id = kDefaultStage;
    needClossingCheck = *Define::world_id == "stage2" || *Define::world_id == "stage8";
    if (!Define::userTrain) Define::userTrain = Define::defaultTrain1();
    sound_ = SoundManager::Instance();
    // A flipped point's click goes the way of the scene's other effects.
    if (PinBuilder* pb = PinBuilder::Instance(); pb && !pb->playEffect)
        pb->playEffect = [this](std::string_view clip) { playSE(clip); };
    loadWorld();
    if (auto* s = sound_.get()) s->playBGM("BGM_game_loop");
    if (listener) listener->onSceneSound("BGM_game_loop");
    if (auto* a = w->findFirst<Helper::Firebase::FirebaseAnalyticsUtility>()) a->LogEventDispGame(*Define::world_id);
    Define::playTime = 0.0f;
}

// --- stage loading ----------------------------------------------------------------------

void GameController::loadWorld() {
    world()->scheduler().start(loadWorldTemplate(*Define::world_id), this);
}

// Takes the id by value: the routine suspends, and its frame must own the text rather than refer
// to a caller's string.
engine::Routine GameController::loadWorldTemplate(std::string template_id) {
    co_await _deserializeWorld(std::move(template_id));
}

void GameController::failLoad(const std::string& message) {
    loadError = message;
    if (auto* ui = uiController.get()) ui->showLoadError(message);
    else engine::Log::error("Game: ", message);
}

// Builds the stage, then the trains, over several frames. On the first load the state is already
// LOAD, so changeState returns at once and the interface is refreshed by hand on the next line.
engine::Routine GameController::_deserializeWorld(std::string template_id) {
    changeState(STATE::LOAD);
    if (auto* ui = uiController.get()) ui->updateDisplayUI();

    StageLoad load;
    const int cars = Define::userTrain ? static_cast<int>(Define::userTrain->userWagons.size()) : 0;
    co_await loadStage(template_id, cars, load);
    if (!load.ok) {
        failLoad(load.error);
        co_return;
    }
    const StageBuildResult& r = load.built;
    // Ids and nodes are parallel lists, paired by index; pinById and railIdOf search these pairs
    // later.
    for (std::size_t i = 0; i < r.pins.size(); ++i) stagePins.emplace_back(r.pinIds[i], r.pins[i]);
    for (std::size_t i = 0; i < r.rails.size(); ++i) stageRails.emplace_back(r.railIds[i], r.rails[i]);
    showTrainModePoints();
    // The build result is local to this routine, so whatever TR and AlterTR need is copied to
    // members before they run.
    firstRail = r.firstRail.get();
    firstRailForAlterTrain1 = r.firstRailForAlterTrain1.get();
    firstRailForAlterTrain2 = r.firstRailForAlterTrain2.get();
    start_point_x_for_direction = r.start_point_x_for_direction;
    end_point_x_for_direction = r.end_point_x_for_direction;
    start_point_x_for_direction_for_alter_train1 = r.start_point_x_for_direction_for_alter_train1;
    end_point_x_for_direction_for_alter_train1 = r.end_point_x_for_direction_for_alter_train1;
    start_point_x_for_direction_for_alter_train2 = r.start_point_x_for_direction_for_alter_train2;
    end_point_x_for_direction_for_alter_train2 = r.end_point_x_for_direction_for_alter_train2;

    // By then every new rail path has taken its frame and rail references.
    co_await engine::WaitSeconds{0.03f};

    if (auto* ui = uiController.get()) ui->updateDisplayUI();
    // TR returns nothing; a train still unset afterwards is how a stage without usable track shows
    // up.
    TR();
    if (!train) {
        failLoad("The stage \"" + template_id + "\" has no track to run a train on.");
        co_return;
    }

    UserTrains history = Define::playTrainHistory();
    // A train without a serial is played but not recorded. The history is updated before AlterTR
    // gets it, so the extra trains are picked from a list that already includes this play.
    if (Define::userTrain && !Define::userTrain->serial.empty()) {
        history.AddList(*Define::userTrain);
        Define::setPlayTrainHistory(history);
    }
    engine::Log::info("history:", engine::json::dumpRecord(history));

    if (template_id == "stage8") AlterTR(history);
}

// --- trains -----------------------------------------------------------------------------

Train* GameController::makeTrain(const UserTrain& record, Rail* startRail) {
    TemplateHolder* holder = TemplateHolder::Instance();
    engine::Node* parent = holder && holder->trainParent ? holder->trainParent.get() : node();
    const std::string name = holder && !holder->trainTemplate.empty() ? holder->trainTemplate : "Train";
    engine::Node* n = world()->templates().instantiate(name, parent);
    // Without a registered template a bare child node takes its place, and the Train component is
    // added below if the node has none.
    if (!n) n = parent->addChild(name);
    Train* t = n->getComponent<Train>();
    if (!t) t = n->addComponent<Train>();
    // Holder, observer and record are set before the train is laid on its rail and its wagons are
    // created. Callers set the end points and speeds afterwards, on the finished train.
    t->templateHolder = holder;
    t->observer = this;
    t->setParam(record);
    t->calculate(startRail, 0, -1);
    t->createWagonAndConnecters();
    return t;
}

void GameController::TR() {
    TemplateHolder* holder = TemplateHolder::Instance();
    engine::Node* track = holder ? holder->nodeParent.get() : nullptr;
    if (!track || track->childCount() == 0) return;
    // Falls back to the track's first child when the stage names no first rail. If that child has
    // no Rail, no train is made and the caller reports the failed load.
    Rail* start = firstRail.get();
    if (!start) start = track->child(0)->getComponent<Rail>();
    if (!start) return;
    Train* t = makeTrain(Define::userTrain ? *Define::userTrain : Define::defaultTrain1(), start);
    t->startPointX = start_point_x_for_direction;
    t->endPointX = end_point_x_for_direction;
    t->MAX_SPEED = 0.2f;
    t->speed = 0.1f;
    train = t;
    // Aims at the last wagon but one: 5 wagons give index 3, a single wagon gives -1 and is raised
    // to 0. The cast to int comes first because an unsigned size would wrap below zero.
    cameraTargetWagonCount = std::max(0, static_cast<int>(t->wagons.size()) - 2);
    // Comes after train is assigned, since entering TRAIN_PLAY starts the sights and refreshes the
    // interface at once.
    changeState(STATE::TRAIN_PLAY);
    if (auto* s = sound_.get()) s->playSETrain();
    if (auto* ui = uiController.get()) ui->Ready();
}

void GameController::AlterTR(const UserTrains& history) {
    // Both extra trains or neither: one missing rail is enough to skip them.
    if (!firstRailForAlterTrain1 || !firstRailForAlterTrain2) return;
    const auto& list = history.userTrains;
    // Uses entries 1 and 2 of the history and leaves out entry 0. With two entries, k = 1 takes
    // list[1], while k = 2 finds no list[2] and gets defaultTrain2.
    for (int k = 1; k <= 2; ++k) {
        // The history may be shorter than three trains on an early play: the built-in
        // trains stand in.
        const UserTrain record = list.size() > static_cast<std::size_t>(k) ? list[k]
                                 : k == 1                                   ? Define::defaultTrain1()
                                                                            : Define::defaultTrain2();
        Rail* rail = k == 1 ? firstRailForAlterTrain1.get() : firstRailForAlterTrain2.get();
        Train* t = makeTrain(record, rail);
        (k == 1 ? t->isAlterTrain1 : t->isAlterTrain2) = true;
        t->startPointX = k == 1 ? start_point_x_for_direction_for_alter_train1 : start_point_x_for_direction_for_alter_train2;
        t->endPointX = k == 1 ? end_point_x_for_direction_for_alter_train1 : end_point_x_for_direction_for_alter_train2;
        t->MAX_SPEED = 0.2f;
        t->speed = k == 1 ? 0.08f : 0.12f;
        (k == 1 ? altTrain1 : altTrain2) = t;
    }
}

Pin* GameController::pinById(int pin_id) const {
    for (const auto& [id, pin] : stagePins)
        if (id == pin_id) return pin.get();
    return nullptr;
}

int GameController::railIdOf(const Rail* rail) const {
    for (const auto& [id, r] : stageRails)
        if (r.get() == rail) return id;
    return 0;
}

// Compares addresses, so a copy of one of the trains would give -1.
int GameController::trainIndex(const Train& t) const {
    if (train.get() == &t) return 0;
    if (altTrain1.get() == &t) return 1;
    if (altTrain2.get() == &t) return 2;
    return -1;
}

// --- state ------------------------------------------------------------------------------

void GameController::forEachSight(bool play) {
    TemplateHolder* holder = TemplateHolder::Instance();
    engine::Node* sights = holder ? holder->sightParent.get() : nullptr;
    if (!sights) return;
    std::vector<IndependentSightObject*> all;
    // Gathered afresh on each switch, so no list has to be kept in step with the scene's sights.
    sights->getComponentsInChildren(all, true);
    for (auto* s : all) {
        if (play) s->Play();
        else s->Stop();
    }
}

// Asking for the current state does nothing, so the sights are not started twice. They are stopped
// while the old state still holds and started once the new one is set.
void GameController::changeState(STATE nextState) {
    if (nextState == state) return;
    if (state == STATE::TRAIN_PLAY) forEachSight(false);
    prev_state = state;
    state = nextState;
    if (state == STATE::TRAIN_PLAY) {
        forEachSight(true);
        if (auto* ui = uiController.get()) ui->updateDisplayUI();
    }
}

// --- per frame --------------------------------------------------------------------------

void GameController::update() {
    const float dt = world()->time().deltaTime;
    if (state == STATE::TRAIN_PLAY) {
        // Extra trains are null except on the stage that has them, hence the checks. All crossing
        // checks finish before the first brake check.
        Train* trains[3] = {train.get(), altTrain1.get(), altTrain2.get()};
        if (needClossingCheck)
            for (Train* t : trains)
                if (t) t->checkCrossing();
        for (Train* t : trains)
            if (t) t->checkBrake();
    }
    Define::playTime += dt;
    if (test_fps) stepFrameRateTest(dt);
}

void GameController::FirstPerformanceTestStart() {
    engine::Log::info("FPS Test 開始");
    test_fps = true;
    test_fps_count = 0;
}

void GameController::stepFrameRateTest(float dt) {
    // A zero frame time (a stalled clock) counts as no sample rather than infinity.
    if (dt <= 0.0f) return;
    // The index stays below 100: the test start resets it, and the sample that brings the count to
    // 100 goes on to end the test. A frame of 0.02 s is stored as 50.
    test_fps_value[static_cast<std::size_t>(test_fps_count)] = 1.0f / dt;
    if (++test_fps_count < test_fps_max_count) return;
    float sum = 0.0f;
    for (float v : test_fps_value) sum += v;
    const float average = sum / static_cast<float>(test_fps_max_count);
    engine::Log::info("FPS Test 終了。FPS結果:", average);
    // An average of exactly 50 keeps the high quality; only a lower one turns it off and applies
    // the settings again.
    if (average < 50.0f) {
        Define::setIsHQOn(false);
        SetHQSettings();
    }
    test_fps = false;
    // Marks the test as done whatever the result, so awake no longer schedules it.
    Define::prefs().setInt(Define::prefKeySetFirstPerformanceTest, 1);
    Define::flush();
}

void GameController::lateUpdate() {
    if (state != STATE::TRAIN_PLAY || cameraMode != CAMERA_MODE::AUTO) return;
    Train* t = train.get();
    engine::Node* rig = currentCamera.get();
    if (!t || !rig || t->wagons.empty()) return;
    // The index can lie outside the train, for instance after the forward or back step on a very
    // short one. The empty check above keeps the upper bound from falling below 0, which
    // std::clamp requires.
    const int i = std::clamp(cameraTargetWagonCount, 0, static_cast<int>(t->wagons.size()) - 1);
    WagonAndConnecter* w = t->wagons[static_cast<std::size_t>(i)].get();
    if (!w) return;
    const glm::vec3 target = w->node()->position() + glm::vec3(0.0f, 0.5f, 0.0f);
    // The share of the remaining distance covered this frame: about 0.67 at 1/60 s. From 0.025 s
    // upwards it is capped at 1, so the rig lands on the target instead of overshooting.
    const float f = std::min(1.0f, 40.0f * world()->time().deltaTime);
    const glm::vec3 p = rig->position();
    rig->setPosition(p + (target - p) * f);
}

// --- operations for the interface -------------------------------------------------------

void GameController::trainAccel() {
    // Has no effect until TR has placed the train; the other train controls keep the same rule.
    if (auto* t = train.get()) t->moveTargetAccel();
}
void GameController::trainBrake() {
    if (auto* t = train.get()) t->moveTargetDecel();
}
void GameController::trainPauseStart() {
    if (auto* t = train.get()) t->pause = true;
}
void GameController::trainPauseEnd() {
    if (auto* t = train.get()) t->pause = false;
}
float GameController::getSpeedLevel() const {
    const Train* t = train.get();
    return t ? t->level() : 0.0f;
}
void GameController::cameraTargetWagonChangeForward() {
    const Train* t = train.get();
    if (!t) return;
    // Stops at the last wagon but one, index 3 of 5. A single wagon yields -1, which lateUpdate
    // clamps to 0.
    cameraTargetWagonCount = std::min(cameraTargetWagonCount + 1, static_cast<int>(t->wagons.size()) - 2);
}
// Never goes below index 1, so stepping back does not reach wagon 0; lateUpdate still limits the
// index to the train's length.
void GameController::cameraTargetWagonChangeBack() { cameraTargetWagonCount = std::max(cameraTargetWagonCount - 1, 1); }

bool GameController::isPressTrain(const glm::vec2& screenPoint) {
    engine::Log::info("PressTrain");
    engine::WorldPicker* picker = world()->service<engine::WorldPicker>();
    if (!picker) return false;
    std::vector<engine::RaycastHit> hits;
    picker->raycastAll(screenPoint, {}, nullptr, hits);
    for (const auto& h : hits)
        for (const engine::Node* n = h.node; n; n = n->parent())
            if (n->name() == "Body2") return true;
    return false;
}

engine::Node* GameController::_makeRailAttachment(Rail& target, std::string_view id, bool reverse) {
    RailBuilder* rb = RailBuilder::Instance();
    PinBuilder* pb = PinBuilder::Instance();
    IndependentSightBuilder* sb = IndependentSightBuilder::Instance();
    // All three builders must exist, because the WorldBuilder made for this one call takes them by
    // dereference.
    if (!rb || !pb || !sb) return nullptr;
    return WorldBuilder(*rb, *pb, *sb)._makeRailAttachment(target, id, reverse);
}

void GameController::showTrainModePoints() {
    if (PinBuilder* pb = PinBuilder::Instance()) pb->showTrainModePoints();
}

// --- sounds and the device --------------------------------------------------------------

void GameController::playSE(std::string_view clip) {
    // Sound and listener are independent: a listener still hears of the clip when there is no
    // sound manager.
    if (auto* s = sound_.get()) s->playSE(clip);
    if (listener) listener->onSceneSound(clip);
}

void GameController::onTrainEvent(const Train& t, TrainEvent e) {
    if (listener) listener->onTrainEvent(t, e);
}

void GameController::onTrainSound(const Train& t, std::string_view clip) {
    if (auto* s = sound_.get()) s->playSE(clip);
    if (listener) listener->onTrainSound(t, clip);
}

void GameController::onTrainLevel(const Train& t, float level) {
    if (auto* s = sound_.get()) s->setTrainSpeed(level);
    if (listener) listener->onTrainLevel(t, level);
}

bool GameController::vibrationEnabled() const { return Define::isVibOn(); }

void GameController::onTrainVibrate(const Train& t) {
    PlatformUtility::VibrateVeryShort();
    if (listener) listener->onTrainVibrate(t);
}

}  // namespace Velorin::Kivuto
