// The creation scene's stored-train list: rows on rails, trains sliding in, scrolling and
// dragging, reordering and deleting. Every change of the list is written through Define.
#include <algorithm>
#include <utility>

#include "composition/train_2d.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "creation/creation_controller.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/json_record.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "services/firebase_analytics_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {
namespace {

// The sound at 0.4 s comes just ahead of the first train, which starts at 0.5 s. Each further row
// starts 0.2 s after the one above, so row 3 starts at 0.5 + 3 * 0.2 = 1.1 s.
constexpr float kArrivalSoundAfter = 0.4f;
constexpr float kFirstSlideDelay = 0.5f;
constexpr float kSlideDelayStep = 0.2f;
constexpr float kListRowCanvasFallback = 141.0f;  // a phone's row: 1.13 units seen 6 units tall on 750

// Reuses a component the template already brought, so a row does not end up with two of the same
// type.
template <class T>
T* getOrAdd(engine::Node* n) {
    if (T* t = n->getComponent<T>()) return t;
    return n->addComponent<T>();
}

// A template that yields nothing is replaced by a bare child of the same name, so the caller can
// place the node without a test. The parent must not be null for that.
engine::Node* instantiateOr(engine::World& w, const std::string& name, engine::Node* parent) {
    engine::Node* n = w.templates().instantiate(name, parent);
    return n ? n : parent->addChild(name);
}

// The row buttons keep within their row where rows are close together on the screen (a
// tablet's camera sees more of the list).
void fitToRow(engine::Node* button, float rowCanvasHeight) {
    if (!button) return;
    constexpr float kButtonRoom = 130.0f;
    // Buttons are only ever made smaller: a row 104 canvas units high gives 104 / 130 = 0.8, while
    // the fallback of 141 is capped at full size.
    const float s = std::min(1.0f, rowCanvasHeight / kButtonRoom);
    for (const char* part : {"SelectButton", "UpperButton", "LowerButton", "MinusButton"})
        if (engine::Node* n = button->find(part)) engine::RectTransform::of(n)->scale = glm::vec3(s, s, 1.0f);
}

void reportTrainCount(int count) {
    if (auto* a = Helper::Firebase::FirebaseAnalyticsUtility::Instance()) a->SetUserPropertyCreatedTrainCount(count);
}

// While its row moves an edit button neither shows nor takes touches.
void holdEditButton(TrainEditButton* b) {
    if (!b) return;
    b->Hide();
    if (auto* g = b->node()->getComponent<engine::CanvasGroup>()) g->interactable = false;
}

// Undoes holdEditButton. The button is put at its row's new place before it is shown, or it would
// appear at the old one first.
void releaseEditButton(TrainEditButton* b) {
    if (!b) return;
    b->SetCanvasPosition();
    if (auto* g = b->node()->getComponent<engine::CanvasGroup>()) g->interactable = true;
    b->Show();
}

}  // namespace

// --- building the list ------------------------------------------------------------------------

void CreationController::se_in() {
    // The miles screen's own sounds come instead when it is about to award miles.
    if (isGiveMile && isGiveMile(false)) return;
    playSE("SE201_creation_effect_coming");
}

// World x at which the trains come to rest: the origin of the canvas node trainPivot, taken to the
// screen and from there into the world at the depth of the list. Without a pivot or a camera it is
// 0.
float CreationController::trainPivotWorldX() {
    if (!trainPivot || !mainCamera) return 0.0f;
    syncCameraScreen();
    const glm::vec2 screen = trainPivot->localToScreen({0.0f, 0.0f});
    return mainCamera->screenToWorld({screen.x, screen.y, kAreaZ}).x;
}

// Builds one row for each stored train and fills four parallel lists, so that index i means the
// same row in each of them and in the store. Only those lists are emptied here, not the nodes or
// railRows_; rows that are already standing have to go through deleteTrains first.
void CreationController::loadTrains() {
    engine::World* w = world();
    w->scheduler().delayedCall(kArrivalSoundAfter, [this] { se_in(); }, {.owner = this});
    userTrains2D.clear();
    userTrains2DrearConnecter.clear();
    trainSelectButtons.clear();
    trainEditButtons.clear();
    if (StageForUserTrains) StageForUserTrains->setLocalPosition({0.0f, selectTrainScrollInitY, kAreaZ});
    if (!Rail2Ds || !Train2Ds) return;

    const UserTrains stored = Define::userTrainsWithSerials();
    const int n = static_cast<int>(stored.userTrains.size());
    const float pivotX = trainPivotWorldX();
    // The row interval in canvas units: the camera sees 2 * orthographicSize world units over the
    // canvas height. An interval of 1.13 with size 3 on a canvas 750 high gives 1.13 * 750 / 6 =
    // 141.25. The test for a size above 0 keeps the division valid.
    const float rowCanvasHeight = mainCamera && canvas && mainCamera->orthographicSize > 0.0f
                                      ? selectTrainIntervalY * canvas->size().y / (2.0f * mainCamera->orthographicSize)
                                      : kListRowCanvasFallback;
    engine::TweenManager* tw = engine::tweensOf(node());
    for (int i = 0; i < n; ++i) {
        const float y = listRowY(i, selectTrainIntervalY);
        const float delay = kFirstSlideDelay + kSlideDelayStep * static_cast<float>(i);

        engine::Node* rail = instantiateOr(*w, railRowTemplate, Rail2Ds);
        rail->setLocalPosition({0.0f, y, 0.0f});
        rail->setLocalScale({1.0f, kListRowScaleY, 1.0f});
        railRows_.emplace_back(rail);

        engine::Node* tn = instantiateOr(*w, trainTemplate, Train2Ds);
        // The height is final from the start; the slide below changes x alone.
        tn->setLocalPosition({kListTrainStartX, y + kListTrainRise, 0.0f});
        tn->setLocalScale(glm::vec3(kListTrainScale * kListPictureScale));
        Train2D* t = getOrAdd<Train2D>(tn);
        t->host = this;
        TrainSelectButton* tsb = nullptr;
        TrainEditButton* teb = nullptr;
        Connecter2D* rear = nullptr;
        // The call hands back the row's two buttons and its rear connecter. Those left null are
        // stored as null all the same, which keeps the lists aligned; later code tests each entry
        // before using it.
        t->CreateTrainFromUserTrainData(stored.userTrains[static_cast<std::size_t>(i)], tsb, teb, rear);

        // The train just completed greets the child when it arrives at the top.
        const bool greet = isCreated && i == 0;
        // The slide may end seconds later, when the train can already have been deleted, so the
        // callback tests the Ref instead of trusting t.
        engine::Ref<Train2D> ref = t;
        auto arrived = [this, ref, greet] {
            if (!greet || !ref) return;
            ref->AppearWagons(Wagon2D::AppearType::NEWONSTAGE);
            playSE("SE237_creation_train_blink");
        };
        if (tw)
            engine::tweenLocalMoveAxis(*tw, tn, 0, pivotX, kSlideInSeconds).setDelay(delay).onComplete(arrived);
        else {
            // Without a tween manager the train is put straight at its end position and greets at
            // once, so both ways end alike.
            tn->setLocalPosition({pivotX, y + kListTrainRise, 0.0f});
            arrived();
        }

        if (tsb) {
            tsb->isCreatedAtStart = isCreated;
            fitToRow(tsb->node(), rowCanvasHeight);
        }
        if (teb) fitToRow(teb->node(), rowCanvasHeight);
        if (teb) {
            const EditArrows a = EditArrows::of(i, n);
            teb->SetBtnState(a.up, a.down);
        }
        userTrains2D.emplace_back(t);
        userTrains2DrearConnecter.emplace_back(rear);
        trainSelectButtons.emplace_back(tsb);
        trainEditButtons.emplace_back(teb);
    }
    // Comes after the loop because the limits are worked out from the number of entries in
    // userTrains2D.
    setScrollLimits();
}

void CreationController::deleteTrains() {
    // The buttons go with their trains.
    for (engine::Node* parent : {Rail2Ds, Train2Ds})
        if (parent)
            for (const auto& child : parent->children()) child->destroy();
    railRows_.clear();
    userTrains2D.clear();
    userTrains2DrearConnecter.clear();
    trainSelectButtons.clear();
    trainEditButtons.clear();
}

// A rail that has been destroyed can stay in the list for a while with its destruction pending, so
// such entries and null ones are left out of the count.
int CreationController::railRowCount() const {
    int n = 0;
    for (const auto& r : railRows_)
        if (r && !r->destroyPending()) ++n;
    return n;
}

// Rebuilds the limits from the two stored fields, for Drag to clamp and scale with. barSize is not
// restored here; only setScrollLimits uses it.
ListScroll CreationController::listScroll() const {
    ListScroll s;
    s.min = selectTrainScrollMinY;
    s.max = selectTrainScrollMaxY;
    s.scrolls = s.max != s.min;
    return s;
}

// Has to run after each change in the number of rows. When the list does not need to scroll, the
// bar is switched off and its size and value are left untouched.
void CreationController::setScrollLimits() {
    const ListScroll s = ListScroll::of(selectTrainScrollInitY, selectTrainIntervalY, static_cast<int>(userTrains2D.size()));
    selectTrainScrollMinY = s.min;
    selectTrainScrollMaxY = s.max;
    if (!listScrollbar) return;
    if (listScrollbar->node()->activeSelf() != s.scrolls) listScrollbar->node()->setActive(s.scrolls);
    if (!s.scrolls) return;
    listScrollbar->setSize(s.barSize);
    listScrollbar->setValue(0.0f);
}

// Gives -1 for null and for a train not in the list, which the callers take as nothing to do. The
// null test comes first because an entry whose train is gone also reads as null and would match.
int CreationController::indexOf(const Train2D* t) const {
    if (!t) return -1;
    for (std::size_t i = 0; i < userTrains2D.size(); ++i)
        if (userTrains2D[i].get() == t) return static_cast<int>(i);
    return -1;
}

// --- reordering and deleting ---------------------------------------------------------------------

void CreationController::refreshEditArrows() {
    const int n = static_cast<int>(trainEditButtons.size());
    for (int i = 0; i < n; ++i)
        if (TrainEditButton* b = trainEditButtons[static_cast<std::size_t>(i)].get()) {
            const EditArrows a = EditArrows::of(i, n);
            b->SetBtnState(a.up, a.down);
        }
}

// A train's row slides by dy; its edit button waits hidden until the row has arrived.
void CreationController::moveRow(Train2D* t, float dy, std::function<void()> done) {
    // Nothing in here shows the edit button again: done must release it, and must not be empty. A
    // positive dy moves up, towards lower indices. For a null train done is not run.
    if (!t) return;
    holdEditButton(t->trainEditButton.get());
    engine::TweenManager* tw = engine::tweensOf(node());
    engine::Node* n = t->node();
    if (!tw) {
        glm::vec3 p = n->localPosition();
        p.y += dy;
        n->setLocalPosition(p);
        done();
        return;
    }
    // The move is relative: dy is added to the train's y, the same sum as in the branch without
    // tweens.
    engine::tweenLocalMoveAxis(*tw, n, 1, dy, kRowMoveSeconds).setRelative().setEase(engine::Ease::OutQuad).onComplete(std::move(done));
}

// Rows `upper` and `upper + 1` trade places, on the screen and in the store.
void CreationController::swapRows(int upper, int lower) {
    // Both indices must be valid, which upperTrain and lowerTrain see to before they call. For
    // rows 0 and 1, the train at 1 goes up one interval and the one at 0 comes down by the same.
    auto at = [](auto& list, int i) -> auto& { return list[static_cast<std::size_t>(i)]; };
    const TrainEditButton* ub = at(trainEditButtons, upper).get();
    const TrainEditButton* lb = at(trainEditButtons, lower).get();
    // Read before anything moves or is swapped, since afterwards the same index names the other
    // button. A missing button counts as having both arrows off.
    const EditArrows upperArrows{ub && ub->GetBtnStateUpper(), ub && ub->GetBtnStateLower()};
    const EditArrows lowerArrows{lb && lb->GetBtnStateUpper(), lb && lb->GetBtnStateLower()};
    engine::Ref<Train2D> goingUp = at(userTrains2D, lower);
    engine::Ref<Train2D> goingDown = at(userTrains2D, upper);
    // Each edit button takes the arrows of the row it arrives at.
    auto arrive = [](engine::Ref<Train2D> t, EditArrows a) {
        return [t, a] {
            if (!t) return;
            t->SetButtonPosition();
            if (TrainEditButton* b = t->trainEditButton.get()) {
                b->SetBtnState(a.up, a.down);
                releaseEditButton(b);
            }
        };
    };
    // The callbacks hold their own train and arrows rather than an index, so the lists can be
    // swapped below while the rows are still moving.
    moveRow(goingUp.get(), selectTrainIntervalY, arrive(goingUp, upperArrows));
    moveRow(goingDown.get(), -selectTrainIntervalY, arrive(goingDown, lowerArrows));

    // The four lists are swapped together; leaving one out would pair a train with another row's
    // buttons or connecter.
    std::swap(at(userTrains2D, upper), at(userTrains2D, lower));
    std::swap(at(userTrains2DrearConnecter, upper), at(userTrains2DrearConnecter, lower));
    std::swap(at(trainSelectButtons, upper), at(trainSelectButtons, lower));
    std::swap(at(trainEditButtons, upper), at(trainEditButtons, lower));
    // The store is read afresh and checked against lower, the greater of the two indices, so one
    // test covers both.
    UserTrains stored = Define::userTrains();
    if (lower < static_cast<int>(stored.userTrains.size())) {
        std::swap(stored.userTrains[static_cast<std::size_t>(upper)], stored.userTrains[static_cast<std::size_t>(lower)]);
        Define::setUserTrains(stored);
    } else {
        engine::Log::warning("Creation: the stored list no longer has row ", lower, "; it is left as it is");
    }
}

void CreationController::upperTrain(Train2D* t) {
    const int i = indexOf(t);
    // Covers the top row, which has none above it, and a train that is not in the list; neither
    // makes a sound.
    if (i <= 0) return;
    playSE("SE901_common_btn_default");
    swapRows(i - 1, i);
}

void CreationController::lowerTrain(Train2D* t) {
    const int i = indexOf(t);
    // The last row has none below it: of 3 rows, index 2 is refused and index 1 trades with 2.
    if (i < 0 || i >= static_cast<int>(userTrains2D.size()) - 1) return;
    playSE("SE901_common_btn_default");
    swapRows(i, i + 1);
}

// Deleting index 1 of 4 leaves three entries; the trains that were at 2 and 3 are now at 1 and 2
// and slide up one interval, and the last rail goes.
void CreationController::deleteTrain(Train2D* t) {
    const int i = indexOf(t);
    if (i < 0) return;
    playSE("SE221_creation_delete");
    const auto at = static_cast<std::ptrdiff_t>(i);
    userTrains2D.erase(userTrains2D.begin() + at);
    userTrains2DrearConnecter.erase(userTrains2DrearConnecter.begin() + at);
    trainSelectButtons.erase(trainSelectButtons.begin() + at);
    trainEditButtons.erase(trainEditButtons.begin() + at);
    t->node()->destroy();
    // The rows stay where they are; the list is one row shorter at its end.
    while (!railRows_.empty() && (!railRows_.back() || railRows_.back()->destroyPending())) railRows_.pop_back();
    if (!railRows_.empty()) {
        railRows_.back()->destroy();
        railRows_.pop_back();
    }
    UserTrains stored = Define::userTrains();
    if (i < static_cast<int>(stored.userTrains.size())) {
        stored.userTrains.erase(stored.userTrains.begin() + at);
        Define::setUserTrains(stored);
    }
    setScrollLimits();
    // The arrows are set for the new indices before the rows move, so the callbacks below, unlike
    // those in swapRows, only have to place and release the buttons.
    refreshEditArrows();
    // After the erase, index i holds the train that was just below the deleted one.
    for (std::size_t k = static_cast<std::size_t>(i); k < userTrains2D.size(); ++k) {
        engine::Ref<Train2D> below = userTrains2D[k];
        moveRow(below.get(), selectTrainIntervalY, [below] {
            if (!below) return;
            below->SetButtonPosition();
            releaseEditButton(below->trainEditButton.get());
        });
    }
    // Counts what is in the store after the erase, not the rows on the screen.
    reportTrainCount(static_cast<int>(stored.userTrains.size()));
}

// --- dragging -------------------------------------------------------------------------------------

void CreationController::BeginDrag(glm::vec2 screenPos, Train2D* beginDragTrain) {
    if (state == CREATION_STATE::SELECT_TRAINS || state == CREATION_STATE::EDIT_TRAINS) {
        if (!StageForUserTrains) return;
        draggingTrain = beginDragTrain;
        dragOffset = screenToWorld(screenPos);
        dragStart = StageForUserTrains->position();
        // dragStart mixes two nodes: y is the stage's, x the touched train's.
        if (beginDragTrain) dragStart.x = beginDragTrain->node()->position().x;
        hideSelectUI();
        hideEditingUI();
    } else {
        // The buttons are away while pieces move: the train stays where it is meanwhile.
        Train2D* c = creatingTrain.get();
        if (!c || !isCreatingUIShown()) return;
        dragOffset = screenToWorld(screenPos);
        dragStart = c->node()->position();
        hideCreatingUI();
    }
    isDrag = true;
}

void CreationController::Drag(glm::vec2 screenPos) {
    if (!isDrag) return;
    const glm::vec3 t = screenToWorld(screenPos);
    if (state == CREATION_STATE::SELECT_TRAINS || state == CREATION_STATE::EDIT_TRAINS) {
        if (!StageForUserTrains) return;
        const ListScroll s = listScroll();
        // Worked out from the start of the drag, not from the last frame, so a pull past the limit
        // does not add up. With the stage at 2, a touch at 1 and the finger now at 1.5, y is 1.5 +
        // 2 - 1 = 2.5, then clamped.
        const float y = s.clamp(t.y + dragStart.y - dragOffset.y);
        glm::vec3 area = StageForUserTrains->position();
        area.y = y;
        StageForUserTrains->setPosition(area);
        if (Train2D* dragged = draggingTrain.get()) {
            glm::vec3 p = dragged->node()->position();
            const float x = t.x + dragStart.x - dragOffset.x;
            // The step since the last position, taken before p.x is overwritten; trainMoveSound
            // reads its sign.
            offsetTrainX = x - p.x;
            p.x = x;
            dragged->node()->setPosition(p);
            trainMoveSound();
        }
        if (s.max > s.min && listScrollbar) listScrollbar->setValue(s.value(y));
        return;
    }
    Train2D* c = creatingTrain.get();
    if (!c) return;
    glm::vec3 p = c->node()->position();
    const float x = t.x + dragStart.x - dragOffset.x;
    offsetTrainX = x - p.x;
    p.x = x;
    c->node()->setPosition(p);
    trainMoveSound();
}

void CreationController::EndDrag(glm::vec2) {
    if (!isDrag) return;
    if (state == CREATION_STATE::SELECT_TRAINS || state == CREATION_STATE::EDIT_TRAINS) {
        draggingTrain = nullptr;
        // The buttons are placed anew from where the trains now stand, before they are shown
        // again.
        for (auto& t : userTrains2D)
            if (t) t->SetButtonPosition();
        // Edit mode keeps its own buttons: the go buttons would lie over them.
        if (state == CREATION_STATE::SELECT_TRAINS) showSelectUI();
        showEditingUI();
    } else if (Train2D* c = creatingTrain.get()) {
        for (Wagon2D* w : c->GetWagon2Ds()) w->SetButtonPosition();
        for (Connecter2D* k : c->GetConnecter2Ds()) k->SetButtonPosition();
        showCreatingUI();
    }
    isDrag = false;
    // Back to 0, so that the first movement of the next drag sets a direction without a sound.
    isDragingTrainDirection = 0;
}

// Sounds when the train turns round, not while it keeps going one way: steps of +0.2, +0.1 and
// -0.1 set the direction to 1, change nothing, then turn and play.
void CreationController::trainMoveSound() {
    if (isDragingTrainDirection == 0) {
        isDragingTrainDirection = offsetTrainX > 0.0f ? 1 : -1;
        return;
    }
    if (offsetTrainX == 0.0f) return;
    const int direction = offsetTrainX > 0.0f ? 1 : -1;
    if (direction == isDragingTrainDirection) return;
    // Stored before the timer is tested, so a turn made too soon after the last sound still
    // counts, silently, and the next sound needs another turn.
    isDragingTrainDirection = direction;
    if (trainMoveSeTimer > 0.0f) return;
    playSE("SE245_creation_train_drag");
    trainMoveSeTimer = TRAIN_MOVE_SE_INTERVAL;
}

}  // namespace Velorin::Kivuto
