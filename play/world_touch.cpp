/*
 * Turns a press and its release on the railway into a flipped point or an answer from the thing
 * tapped. press looks for a lever first and stores the place, the time and whether a lever took
 * it; release reads these to decide whether it was a tap, so press has to come first. A tap goes
 * to answer, which walks the picker's hits to a train, a crossing or a piece of scenery, and falls
 * back to the grass sound. Sounds go through play, and most motion through Jiggle.
 */
#include "play/world_touch.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/world_picker.h"
#include "content/models/train_livery.h"
#include "play/catalogue/train_define.h"
#include "play/crossing.h"
#include "play/game_controller.h"
#include "play/independent_sight_object.h"
#include "play/jiggle.h"
#include "play/train.h"
#include "play/wagon_and_connecter.h"
#include "shell/sound_manager.h"
#include "shell/template_holder.h"
#include "track/independent_sight.h"
#include "track/pin.h"
#include "track/sight_define.h"

namespace Velorin::Kivuto {

// Looks at direct children of the track parent only. leverAt calls this while the list is empty
// and afterwards reuses the list.
void WorldTouch::gatherPoints() {
    points_.clear();
    engine::Node* parent = track.get();
    if (!parent)
        if (TemplateHolder* h = TemplateHolder::Instance()) parent = h->nodeParent.get();
    if (!parent) return;
    for (const auto& child : parent->children())
        if (Pin* pin = child->getComponent<Pin>(); pin && pin->isPoint()) points_.emplace_back(pin);
}

float WorldTouch::targetPixels() const {
    const engine::Canvas* c = canvas.get();
    return targetSize * (c ? c->scaleFactor() : 1.0f);
}

// The lever's middle is raised along world y, whatever the tilt of the point's node.
std::optional<glm::vec2> WorldTouch::leverOnScreen(const Pin& pin) const {
    const engine::Camera* cam = camera.get();
    const engine::Node* point = pin.node()->find("Point");
    if (!cam || !point || !point->activeInHierarchy()) return std::nullopt;
    const glm::vec3 s = cam->worldToScreen(point->position() + glm::vec3(0.0f, kLeverHeight, 0.0f));
    if (s.z <= 0.0f) return std::nullopt;  // behind the camera
    return glm::vec2(s.x, s.y);
}

// Half the button's size is the floor: with 184 pixels the reach is at least 92, while a picture
// of radius 100 on the screen gives 125.
float WorldTouch::reachOf(const Pin& pin) const {
    const engine::Camera* cam = camera.get();
    const engine::Node* point = pin.node()->find("Point");
    float reach = 0.5f * targetPixels();
    if (!cam || !point) return reach;
    // The picture's radius on the screen: its reach across the view at its distance.
    const glm::vec3 centre = point->position() + glm::vec3(0.0f, kLeverHeight, 0.0f);
    // The camera's own right axis keeps the offset square to the view; a fixed world axis could
    // point at the camera and shrink to nothing on the screen.
    const glm::vec3 across = cam->node()->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 a = cam->worldToScreen(centre);
    const glm::vec3 b = cam->worldToScreen(centre + across * (kLeverRadius * point->lossyScale().x));
    // If either end is behind the camera its projection means nothing, so the floor stays.
    if (a.z > 0.0f && b.z > 0.0f) reach = std::max(reach, 1.25f * glm::distance(glm::vec2(a), glm::vec2(b)));
    return reach;
}

Pin* WorldTouch::leverAt(glm::vec2 screen) {
    // A press on a lever's own picture always reaches it; the levers answer to their colliders.
    engine::WorldPicker* picker = world()->service<engine::WorldPicker>();
    engine::Node* hit = picker ? picker->raycast(screen, {.meshBounds = false}, camera.get()) : nullptr;
    if (hit && hit->name() == "PointCollider") {
        // The collider hangs under the lever's node, and that node's parent carries the Pin. A hit
        // that leads to no point falls through to the search below.
        engine::Node* point = hit->parent();
        Pin* pin = point && point->parent() ? point->parent()->getComponent<Pin>() : nullptr;
        if (pin && pin->isPoint()) return pin;
    }
    if (points_.empty()) gatherPoints();
    // Otherwise the nearest lever whose target the press is in, measured against each
    // target's size so that a near lever's larger circle does not swallow a far one.
    Pin* best = nullptr;
    // A share of 1 is the edge of a target. A press 60 pixels from a lever with reach 200 scores
    // 0.3 and beats one 40 pixels from a lever with reach 92, which scores 0.43.
    float bestShare = 1.0f;
    for (const auto& ref : points_) {
        Pin* pin = ref.get();
        if (!pin) continue;
        const auto at = leverOnScreen(*pin);
        if (!at) continue;
        const float share = glm::distance(*at, screen) / reachOf(*pin);
        if (share <= bestShare) {
            best = pin;
            bestShare = share;
        }
    }
    return best;
}

bool WorldTouch::press(glm::vec2 screen) {
    pressAt_ = screen;
    pressTime_ = world()->time().time;
    Pin* pin = leverAt(screen);
    // Asking the lever is enough to count as taken, so the release of this press does not sound an
    // answer as well.
    leverTook_ = pin != nullptr;
    if (pin) pin->changeSwitchState();
    return leverTook_;
}

void WorldTouch::release(glm::vec2 screen, bool dragged) {
    // All conditions must hold, limits included: a release 0.5 seconds later and 20 pixels away is
    // a tap, one after 0.7 seconds is not.
    const bool tap = !leverTook_ && !dragged && pressTime_ >= 0.0 &&
                     world()->time().time - pressTime_ <= kTapSeconds && glm::distance(screen, pressAt_) <= kTapSlop;
    // A negative time means no press is open, so a second release without a new press answers
    // nothing.
    pressTime_ = -1.0;
    if (tap) answer(screen);
}

// --- answers ------------------------------------------------------------------------------

void WorldTouch::play(const char* clip) {
    // Through the play scene's controller when there is one, so its listener hears it too.
    if (GameController* g = GameController::Instance()) g->playSE(clip);
    else if (SoundManager* s = SoundManager::Instance()) s->playSE(clip);
}

WorldTouch::Answer WorldTouch::answer(glm::vec2 screen) {
    engine::WorldPicker* picker = world()->service<engine::WorldPicker>();
    hits_.clear();
    // Without a picker the list stays empty and the tap ends as grass.
    if (picker) picker->raycastAll(screen, {.colliders = true, .meshBounds = true}, camera.get(), hits_);
    // Nearest first; what has no answer of its own (the track, the sky) lets the tap through.
    for (const engine::RaycastHit& h : hits_) {
        engine::Node* n = h.node;
        // Levers are served in press, so their colliders must not stop a tap here.
        if (!n || n->name() == "PointCollider") continue;
        if (auto* body = n->getComponentInParent<WagonAndConnecter>()) {
            Train* train = body->node()->getComponentInParent<Train>();
            if (!train) continue;
            int index = 0;
            for (std::size_t i = 0; i < train->wagons.size(); ++i)
                if (train->wagons[i].get() == body) index = static_cast<int>(i);
            answerTrain(*train, index);
            return Answer::TRAIN;
        }
        if (auto* crossing = n->getComponentInParent<Crossing>()) {
            crossing->BarClose();  // the barriers come down and the bell rings a moment
            return Answer::CROSSING;
        }
        if (auto* sight = n->getComponentInParent<IndependentSight>()) {
            answerSight(*sight);
            return Answer::SIGHT;
        }
        // The ground ends the search, so nothing behind it answers through it.
        if (n->name() == "StageGround") break;
    }
    play("TapGrass");
    return Answer::GRASS;
}

// The front car's train id is looked up in the catalogue, and its livery style picks the clip. A
// train without cars or with an unknown id gets the plain horn.
const char* WorldTouch::hornOf(const Train& train) {
    const auto& cars = train.userTrain.userWagons;
    const auto& rows = TrainDefine::Instance().trainParams;
    for (std::size_t i = 0; !cars.empty() && i < rows.size(); ++i) {
        if (rows[i].id != cars.front().trainId) continue;
        switch (trainLivery(rows[i], static_cast<int>(i)).style) {
            case TrainStyle::STEAM: return "TrainWhistle";
            case TrainStyle::BULLET:
            case TrainStyle::EXPRESS: return "TrainHornHigh";
            default: return "TrainHorn";
        }
    }
    return "TrainHorn";
}

void WorldTouch::answerTrain(Train& train, int body) {
    play(hornOf(train));
    // The cars hop one after another, outwards from the one touched.
    for (std::size_t i = 0; i < train.wagons.size(); ++i) {
        WagonAndConnecter* w = train.wagons[i].get();
        // The hop goes on the inner node because setPosAndRot writes the position of the car's own
        // node, so the two motions do not overwrite each other.
        engine::Node* b = w ? w->node()->find("AxisOfRotation/Body2") : nullptr;
        if (!b) continue;
        // The index is made signed before subtracting, since an unsigned difference would wrap for
        // cars ahead of the touched one. With car 2 of five touched, the delays are 0.1, 0.05, 0,
        // 0.05 and 0.1 seconds.
        const float delay = 0.05f * static_cast<float>(std::abs(static_cast<int>(i) - body));
        Jiggle::on(*b).play(Jiggle::Kind::HOP, 0.35f, 0.42f, 1, delay);
    }
}

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct SightAnswer {
    const char* clip;
    Jiggle::Kind kind;
    float amount, seconds;
    int axis;
};

// The first match wins, so order matters: "FarmWindmill" is kept out of the farm test to reach the
// windmill line, and an id starting with "Tree" answers as a tree even if its catalogue entry
// cheers.
SightAnswer sightAnswer(const std::string& id) {
    using K = Jiggle::Kind;
    if (startsWith(id, "Tree")) return {"TapTree", K::WOBBLE, 9.0f, 0.8f, 0};
    if (startsWith(id, "Water")) return {"TapWater", K::SQUASH, 0.25f, 0.6f, 2};
    if (startsWith(id, "Block")) return {"TapBlock", K::SQUASH, 0.08f, 0.5f, 2};
    if (startsWith(id, "Farm") && id != "FarmWindmill") return {"TapFarm", K::SQUASH, 0.1f, 0.7f, 2};
    // With an amount of 0 this entry mainly supplies the clip; answerSight leaves the motion to
    // turning parts where it finds them.
    if (id == "FerrisWheel1") return {"TapFerrisWheel", K::WOBBLE, 0.0f, 0.1f, 2};
    if (id == "Windmill1" || id == "FarmWindmill") return {"TapWindmill", K::WOBBLE, 0.0f, 0.1f, 2};
    if (const SightParam* p = SightDefine::Instance().GetSightParam(id); p && p->seType == SIGHT_SE_TYPE::CHEER)
        return {"TapCheer", K::HOP, 0.8f, 0.5f, 1};
    if (startsWith(id, "Torii") || startsWith(id, "Tsutenkaku") || startsWith(id, "TokyoTower") ||
        startsWith(id, "JapCastle") || startsWith(id, "BigSight") || startsWith(id, "AbenoHarukasu") ||
        startsWith(id, "SanjyuTower") || startsWith(id, "ChinatownEntrance"))
        return {"TapCheer", K::HOP, 0.6f, 0.5f, 1};
    // Houses, shops, apartments and the other buildings wobble on their springs.
    return {"TapHouse", K::SQUASH, 0.12f, 0.6f, 2};
}

}  // namespace

// Reads the same table as answerSight, so the clip named here is the one a tap plays.
const char* WorldTouch::sightClip(const std::string& sightId) { return sightAnswer(sightId).clip; }

void WorldTouch::answerSight(IndependentSight& sight) {
    const SightAnswer a = sightAnswer(sight.sightName);
    play(a.clip);
    // Turning scenery spins faster for a moment; everything else moves on its own frame.
    std::vector<IndependentSightObject*> turning;
    sight.node()->getComponentsInChildren(turning);
    if (!turning.empty()) {
        // A Windmill1 sets its boost to 2.5 seconds here, which starts it at six times its pace,
        // 300 instead of 50 degrees per second. The return keeps the jiggle off such scenery.
        for (auto* t : turning) t->Answer();
        return;
    }
    Jiggle::on(*sight.node()).play(a.kind, a.amount, a.seconds, a.axis);
}

}  // namespace Velorin::Kivuto
