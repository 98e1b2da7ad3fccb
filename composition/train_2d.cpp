/*
 * Builds, extends, shortens, records and rebuilds a train of cars joined by couplers. While
 * composing, a car knows its left and right coupler and a coupler its left and right car; right is
 * the front. An edit first reads the old positions and neighbours, then links the new pieces, lets
 * the couplers find their types, refreshes the car pictures, moves the pieces and schedules the
 * host's buttons to show again. TrainLayout does the position arithmetic. Trains rebuilt from a
 * record are placed and drawn without being linked here.
 */
#include "composition/train_2d.h"

#include "composition/train_edit_button.h"
#include "composition/train_editor_host.h"
#include "composition/train_layout.h"
#include "composition/train_select_button.h"
#include "composition/train_serial.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "play/catalogue/train_define.h"
#include "services/platform_utility.h"
#include "shell/define.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {
namespace {

using AppearW = Wagon2D::AppearType;
using AppearC = Connecter2D::AppearType;

const TrainParam* paramOf(std::string_view trainId) { return TrainDefine::Instance().getParam(trainId); }

// No car gives an empty reference, which is how TrainLayout is told that a side has no neighbour.
CarRef refOf(const Wagon2D* w) {
    if (!w) return {};
    return {paramOf(w->trainId), w->wagonType};
}

// Sets both directions of each link at once. A coupler's far side is left alone, so a coupler that
// already holds a car there keeps it.
void link(Connecter2D* left, Wagon2D* w, Connecter2D* right) {
    w->leftConnecter = left;
    w->rightConnecter = right;
    if (left) left->rightWagon = w;
    if (right) right->leftWagon = w;
}

template <class T>
T* getOrAdd(engine::Node* n) {
    if (T* t = n->getComponent<T>()) return t;
    return n->addComponent<T>();
}

}  // namespace

// ---- pieces ----------------------------------------------------------------------------

engine::Node* Train2D::makeButton(const std::string& templateName, engine::Node* layer) {
    // Null only when there is no layer; a template that cannot be instantiated is replaced by a
    // bare child of the same name, which the caller fits with its component.
    if (!layer) return nullptr;
    engine::Node* b = world() ? world()->templates().instantiate(templateName, layer) : nullptr;
    return b ? b : layer->addChild(templateName);
}

Wagon2D* Train2D::makeWagon(const std::string& trainId, WagonType type, float x, bool isCreating) {
    // Without a host the default template names apply, so a train can also be built on its own.
    const std::string name = host ? host->editorTemplates().wagon : EditorTemplates{}.wagon;
    engine::Node* n = world() ? world()->templates().instantiate(name, node()) : nullptr;
    if (!n) n = node()->addChild(name);
    Wagon2D* w = getOrAdd<Wagon2D>(n);
    w->SetUp(node(), trainId, type, x, isCreating);
    return w;
}

Connecter2D* Train2D::makeConnecter(float x, bool isCreating) {
    const std::string name = host ? host->editorTemplates().connecter : EditorTemplates{}.connecter;
    engine::Node* n = world() ? world()->templates().instantiate(name, node()) : nullptr;
    if (!n) n = node()->addChild(name);
    Connecter2D* c = getOrAdd<Connecter2D>(n);
    c->SetUp(node(), x, isCreating);
    return c;
}

std::vector<Wagon2D*> Train2D::GetWagon2Ds() const {
    std::vector<Wagon2D*> out;
    node()->getComponentsInChildren(out, true);
    // A destroyed node can still be among the children until its destruction is carried out.
    // RemoveWagon counts the cars right after destroying one, so pending nodes must not be
    // counted.
    std::erase_if(out, [](Wagon2D* w) { return w->node()->destroyPending(); });
    return out;
}

std::vector<Connecter2D*> Train2D::GetConnecter2Ds() const {
    std::vector<Connecter2D*> out;
    node()->getComponentsInChildren(out, true);
    std::erase_if(out, [](Connecter2D* c) { return c->node()->destroyPending(); });
    return out;
}

// Walks to the right from firstWagon, which may be any car of the chain, until a coupler has no
// car on its right. The result is null without a first car or when a car has no right coupler.
Connecter2D* Train2D::GetLeadConnecter() const {
    Wagon2D* w = firstWagon.get();
    if (!w) return nullptr;
    // A chain is never longer than the train has children; the bound keeps a broken one finite.
    for (int steps = node()->childCount(); steps >= 0; --steps) {
        Connecter2D* c = w->rightConnecter.get();
        if (!c || !c->rightWagon) return c;
        w = c->rightWagon.get();
    }
    return nullptr;
}

// ---- composing -------------------------------------------------------------------------

void Train2D::Create(const std::string& trainId, WagonType wagonType) {
    const TrainParam* p = paramOf(trainId);
    if (!p) {
        engine::Log::warning("Train2D: no catalogue row for ", trainId);
        return;
    }
    Wagon2D* w = makeWagon(trainId, wagonType, 0.0f, true);
    firstWagon = w;
    // The first car is spaced by the middle-car lengths whatever its type.
    Connecter2D* right = makeConnecter(TrainLayout::firstFrontCouplerX(*p), true);
    Connecter2D* left = makeConnecter(TrainLayout::firstRearCouplerX(*p), true);
    // The couplers keep their initial type NONE here, as no rule is applied to the ends of a
    // single car.
    link(left, w, right);
    w->SetWagonSprite();
    w->Appear(AppearW::IMMEDIATELY);
    SetButtonState();
    PlayConnectSE(false, false);
}

void Train2D::AddWagon(Connecter2D* C, const std::string& trainId, WagonType type, bool posXIsPositive) {
    const TrainParam* p = paramOf(trainId);
    if (!C || !p) {
        engine::Log::warning("Train2D: cannot couple ", trainId);
        return;
    }
    const float x = C->shownPosX();
    // Both neighbours are read before any linking, because link overwrites one side of C. Which of
    // them is missing decides the case: no right car means the front end, no left car the rear
    // end.
    Wagon2D* L = C->leftWagon.get();
    Wagon2D* R = C->rightWagon.get();
    const CarRef added{p, type};
    Wagon2D* W = makeWagon(trainId, type, x, true);
    bool main = false;

    if (!R) {
        // In front: the old train slides left by the new car's length when the button was
        // on the right half, so the train grows toward the middle of the screen.
        const FrontAddition a = TrainLayout::addInFront(x, C->localPosX, refOf(L), added, posXIsPositive);
        if (a.couplerMoved) C->SetLocalPos(a.couplerX);
        Connecter2D* N = makeConnecter(a.newCouplerX, true);
        W->SetLocalPos(a.wagonX);
        link(C, W, N);
        // The coupling rule reads the cars on both sides, so this has to follow link. The result
        // says whether lead and rear parts meet here and steers the movement, the sounds and the
        // return of the buttons.
        main = C->SetConnecterType();
        N->SetConnecterType();
        if (L) L->SetWagonSprite();
        W->SetWagonSprite();
        PlayConnectSE(false, false);
        const float d = a.shift;
        // The new pieces jump to their shifted places while the old train bounces there. With a
        // shift of -3, for example, both end 3 further left and the spacing between them is kept.
        N->Move(d, MoveType::IMMEDIATELY);
        W->Move(d, MoveType::IMMEDIATELY);
        C->Move(d, MoveType::BOUND, main, -1);
        C->Appear(AppearC::DELAY, main, true);
        // Goes rearward, moving each car with the coupler behind it. C was moved above and is no
        // car's left coupler in this walk, so no piece is shifted twice.
        for (Wagon2D* K = L; K; K = K->leftWagon()) {
            K->Move(d, MoveType::BOUND, main, -1);
            if (Connecter2D* k = K->leftConnecter.get()) {
                k->Move(d, MoveType::BOUND, main, -1);
                k->Appear(AppearC::DELAY, false, false);
            }
        }
    } else if (!L) {
        // Behind: the mirror, the old train sliding right when the button was on the left half.
        const RearAddition a = TrainLayout::addBehind(x, C->localPosX, refOf(R), added, posXIsPositive);
        if (a.couplerMoved) C->SetLocalPos(a.couplerX);
        Connecter2D* N = makeConnecter(a.newCouplerX, true);
        W->SetLocalPos(a.wagonX);
        // The new coupler is now the rear one and C joins the new car to the old train, the
        // reverse of the case above.
        link(N, W, C);
        main = C->SetConnecterType();
        N->SetConnecterType();
        R->SetWagonSprite();
        W->SetWagonSprite();
        PlayConnectSE(false, false);
        const float e = a.shift;
        N->Move(e, MoveType::IMMEDIATELY);
        W->Move(e, MoveType::IMMEDIATELY);
        C->Move(e, MoveType::BOUND, main, 1);
        C->Appear(AppearC::DELAY, main, true);
        // Goes forward, pairing each car with the coupler in front of it, since C at the rear has
        // already been moved.
        for (Wagon2D* K = R; K; K = K->rightWagon()) {
            K->Move(e, MoveType::BOUND, main, 1);
            if (Connecter2D* k = K->rightConnecter.get()) {
                k->Move(e, MoveType::BOUND, main, 1);
                k->Appear(AppearC::DELAY, false, false);
            }
        }
    } else {
        // Between two cars: the new car stays at the coupler and pushes both parts apart.
        Connecter2D* N = makeConnecter(x, true);
        // C stays with L and becomes the new car's rear coupler; N becomes its front coupler and
        // takes over R, which still pointed at C.
        link(C, W, N);
        R->leftConnecter = N;
        N->rightWagon = R;
        const bool b = C->SetConnecterType();
        const bool c = N->SetConnecterType();
        // Either joint can be the main coupling, and the whole train moves accordingly. b and c
        // stay separate so that only the joint concerned flashes: with b true and c false, C
        // flashes with the sparkle while N merely shows after the same 2.2 wait.
        main = b || c;
        L->SetWagonSprite();
        R->SetWagonSprite();
        W->SetWagonSprite();
        PlayConnectSE(false, false);
        const Insertion s = TrainLayout::insert(added);
        // The new car itself is not moved: its two couplers step out to its ends at once, and the
        // old parts bounce outward by the same shifts.
        C->Move(s.leftShift, MoveType::IMMEDIATELY);
        N->Move(s.rightShift, MoveType::IMMEDIATELY);
        C->Appear(AppearC::DELAY, main, b);
        for (Wagon2D* K = L; K; K = K->leftWagon()) {
            K->Move(s.leftShift, MoveType::BOUND, main, 0);
            if (Connecter2D* k = K->leftConnecter.get()) {
                k->Move(s.leftShift, MoveType::BOUND, main, 0);
                k->Appear(AppearC::DELAY, false, false);
            }
        }
        N->Appear(AppearC::DELAY, main, c);
        for (Wagon2D* K = R; K; K = K->rightWagon()) {
            K->Move(s.rightShift, MoveType::BOUND, main, 0);
            if (Connecter2D* k = K->rightConnecter.get()) {
                k->Move(s.rightShift, MoveType::BOUND, main, 0);
                k->Appear(AppearC::DELAY, false, false);
            }
        }
    }
    endAddition(W, main);
}

// Shared ending of the three ways to add a car: shows the new car, updates which buttons may be
// pressed and schedules their return. Without a world there is no scheduler, and it stops after
// the first two.
void Train2D::endAddition(Wagon2D* added, bool main) {
    added->Appear(AppearW::DELAYANDBLINK);
    SetButtonState();
    engine::World* w = world();
    if (!w) return;
    // The host is read when the call runs, not when it is scheduled.
    auto showButtons = [this] {
        if (host) host->showCreatingUI();
    };
    if (!main) {
        w->scheduler().delayedCall(kButtonsBackAfter, showButtons, {.owner = this});
        return;
    }
    // At a main coupling the second delay starts only once the sound has played, so the buttons
    // return after the sum of both delays.
    w->scheduler().delayedCall(
        kMainCouplingSoundAfter,
        [this, w, showButtons] {
            PlayConnectSE(true, true);
            w->scheduler().delayedCall(kButtonsBackAfterMainSound, showButtons, {.owner = this});
        },
        {.owner = this});
}

void Train2D::RemoveWagon(Wagon2D* W) {
    if (!W) return;
    // Neighbours and shown positions are collected before anything is destroyed, as they are
    // reached through the couplers that go away.
    Connecter2D* lc = W->leftConnecter.get();
    Connecter2D* rc = W->rightConnecter.get();
    const float x = W->shownPosX();
    const float xl = lc ? lc->shownPosX() : x;
    const float xr = rc ? rc->shownPosX() : x;
    Wagon2D* L = lc ? lc->leftWagon.get() : nullptr;
    Wagon2D* R = rc ? rc->rightWagon.get() : nullptr;
    // Both couplers of the car go, each taking its plus button along, and a single new one at the
    // car's shown position replaces them.
    if (lc) lc->node()->destroy();
    if (rc) rc->node()->destroy();
    Connecter2D* N = makeConnecter(x, true);
    if (L) {
        L->rightConnecter = N;
        N->leftWagon = L;
    }
    if (R) {
        R->leftConnecter = N;
        N->rightWagon = R;
    }
    // Works from the old coupler positions xl and xr, and gives each side its own shift toward the
    // new coupler.
    const Removal gap = TrainLayout::remove(x, xl, xr, refOf(L), refOf(R));
    N->SetConnecterType();
    if (L) L->SetWagonSprite();
    if (R) R->SetWagonSprite();
    if (SoundManager* sm = SoundManager::Instance()) sm->playSE("SE235_creation_minus");
    // GetLeadConnecter starts from firstWagon, so it must pass to a remaining car. Either
    // neighbour will do, because the walk always goes forward; with no neighbour it becomes null.
    if (firstWagon.get() == W) firstWagon = L ? L : R;
    W->leftConnecter = nullptr;
    W->rightConnecter = nullptr;
    W->node()->destroy();
    // The new coupler stays where it is while both sides close in on it, each car moving with its
    // outer coupler.
    for (Wagon2D* K = L; K; K = K->leftWagon()) {
        K->Move(gap.leftShift, MoveType::SMOOTH);
        if (Connecter2D* k = K->leftConnecter.get()) k->Move(gap.leftShift, MoveType::SMOOTH);
    }
    for (Wagon2D* K = R; K; K = K->rightWagon()) {
        K->Move(gap.rightShift, MoveType::SMOOTH);
        if (Connecter2D* k = K->rightConnecter.get()) k->Move(gap.rightShift, MoveType::SMOOTH);
    }
    N->Appear(AppearC::DELAY, false, false);
    // The removed car is still pending destruction but no longer counted: going from two cars to
    // one therefore disables the last car's button.
    SetButtonState();
    if (engine::World* w = world())
        w->scheduler().delayedCall(kButtonsBackAfter, [this] {
            if (host) host->showCreatingUI();
        }, {.owner = this});
}

// The voice and the vibration belong to the main coupling only, so voice has no effect without
// connectLR. AddWagon plays the plain sound at once, and endAddition asks for the main one later.
void Train2D::PlayConnectSE(bool connectLR, bool voice) {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    if (!connectLR) {
        sm->playSE("SE239_creation_connect");
        return;
    }
    sm->playSE("SE238_creation_connect_main");
    if (!voice) return;
    sm->playVoice("V240_creation_connect_main1");
    if (Define::isVibOn()) PlatformUtility::VibrateShort();
}

// A single car cannot be removed, and a train of MAX_WAGON_COUNT cars takes no more. It has to be
// called after each change in the number of cars.
void Train2D::SetButtonState() {
    const std::vector<Wagon2D*> wagons = GetWagon2Ds();
    const int n = static_cast<int>(wagons.size());
    for (Wagon2D* w : wagons) w->SetButtonState(n > 1);
    for (Connecter2D* c : GetConnecter2Ds()) c->SetButtonState(n < MAX_WAGON_COUNT);
}

void Train2D::AppearWagons(Wagon2D::AppearType appearType) {
    for (Wagon2D* w : GetWagon2Ds()) w->Appear(appearType);
}

// ---- records ---------------------------------------------------------------------------

UserTrain Train2D::CreateUserTrainData() const {
    UserTrain t;
    t.serial = TrainSerial::now();
    Connecter2D* c = GetLeadConnecter();
    // Without a lead coupler the record holds a serial but no pieces.
    if (!c) return t;
    // Where every piece comes to rest, so a train still bouncing is recorded as it will stand.
    const float x0 = c->settledPosX();
    // Positions are stored relative to the lead coupler, which is therefore at 0. With that
    // coupler at 5.0, a car resting at 3.5 is stored as -1.5.
    t.userConnecters.push_back({static_cast<std::int32_t>(c->connecterType), x0 - x0});
    // Goes from front to rear, alternating car and coupler, so an intact chain of three cars gives
    // four couplers. The step limit ends the walk even if the links form a loop.
    for (int steps = node()->childCount(); steps >= 0 && c; --steps) {
        Wagon2D* w = c->leftWagon.get();
        if (!w) break;
        t.userWagons.push_back({w->trainId, static_cast<std::int32_t>(w->wagonType), w->settledPosX() - x0, w->isOpen});
        c = w->leftConnecter.get();
        if (c) t.userConnecters.push_back({static_cast<std::int32_t>(c->connecterType), c->settledPosX() - x0});
    }
    return t;
}

void Train2D::CreateTrainFromUserTrainData(const UserTrain& userTrain, TrainSelectButton*& tsb, TrainEditButton*& teb,
                                           Connecter2D*& rearConnecter2D) {
    rearConnecter2D = nullptr;
    for (const UserWagon& uw : userTrain.userWagons) {
        // Passing false for isCreating places the piece without the buttons used for composing.
        Wagon2D* w = makeWagon(uw.trainId, static_cast<WagonType>(uw.wagonType), uw.localPosX, false);
        w->SetWagonSpriteFromUserTrainData(uw.isOpen);
        // Records list the front car first, so firstWagon is the front car here.
        if (!firstWagon) firstWagon = w;
    }
    for (const UserConnecter& uc : userTrain.userConnecters) {
        Connecter2D* c = makeConnecter(uc.localPosX, false);
        // The stored type is taken as it is: SetConnecterType would need the neighbouring cars,
        // and these couplers are not linked to any.
        c->connecterType = static_cast<ConnecterType>(uc.connecterType);
        c->SetSprite();
        // Ends up as the last coupler listed, the rear one; it stays null for a record without
        // couplers.
        rearConnecter2D = c;
    }
    tsb = SetTrainSelectButton();
    teb = SetTrainEditButton();
}

// ---- display buttons -------------------------------------------------------------------

namespace {
// The buttons stretch across their layer, keeping their own height and row.
void stretchAcross(engine::Node* n) {
    auto* rt = engine::RectTransform::of(n);
    rt->anchorMin.x = 0.0f;
    rt->anchorMax.x = 1.0f;
    rt->anchoredPosition.x = 0.0f;
    // With the anchors at both edges, a size delta of 0 makes the width equal to the layer's.
    rt->sizeDelta.x = 0.0f;
}
}  // namespace

TrainSelectButton* Train2D::SetTrainSelectButton() {
    engine::Node* n = makeButton(host ? host->editorTemplates().selectButton : EditorTemplates{}.selectButton,
                                 host ? host->UI_RelatedSpriteForSelect() : nullptr);
    // Without a host or its layer there is no button, and the caller gets null.
    if (!n) return nullptr;
    auto* b = getOrAdd<TrainSelectButton>(n);
    b->train2D = this;
    stretchAcross(n);
    b->SetCanvasPosition();
    trainSelectButton = b;
    return b;
}

TrainEditButton* Train2D::SetTrainEditButton() {
    engine::Node* n = makeButton(host ? host->editorTemplates().editButton : EditorTemplates{}.editButton,
                                 host ? host->UI_RelatedSpriteForEdit() : nullptr);
    if (!n) return nullptr;
    auto* b = getOrAdd<TrainEditButton>(n);
    b->train2D = this;
    stretchAcross(n);
    b->SetCanvasPosition();
    trainEditButton = b;
    return b;
}

// While composing, neither button has been made and both references are empty, so this does
// nothing.
void Train2D::SetButtonPosition() {
    if (TrainSelectButton* b = trainSelectButton.get()) b->SetCanvasPosition();
    if (TrainEditButton* b = trainEditButton.get()) b->SetCanvasPosition();
}

// Both buttons are children of the host's layers, not of the train, and would outlive it if they
// were not destroyed here.
void Train2D::onDestroy() {
    if (TrainSelectButton* b = trainSelectButton.get()) b->node()->destroy();
    if (TrainEditButton* b = trainEditButton.get()) b->node()->destroy();
}

}  // namespace Velorin::Kivuto
