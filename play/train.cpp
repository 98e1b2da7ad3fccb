/*
 * Moves a chain of bodies along linked rail paths, each body held as a path pointer and a distance
 * along it. setParam sizes the arrays, calculate spaces the bodies from a start rail and
 * createWagonAndConnecters makes their nodes, so they must run in that order. Then step changes
 * the speed, tries the move in a second pair of arrays and copies it back. The station cycle's
 * flags and delayed calls give way to the player's input. The rails are borrowed and must outlive
 * the train.
 */
#include "play/train.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "play/jiggle.h"
#include "shell/template_holder.h"
#include "track/pin.h"
#include "track/rail.h"
#include "track/rail_path.h"
#include "track/tip.h"

namespace Velorin::Kivuto {

namespace {

Pin* pinOf(const Tip* tip) { return tip ? tip->belongPin.get() : nullptr; }

// The tip on the far side of a pin, or none at a dead end or an unset branch.
Tip* crossPin(const Tip* tip) {
    Pin* pin = pinOf(tip);
    if (!pin || pin->tips.size() < 2) return nullptr;
    return pin->getConnectTip(tip);
}

void closeCrossing(const Rail* rail) {
    if (rail && rail->isCrossing())
        if (auto* c = rail->crossing.get()) c->BarClose();
}

}  // namespace

// --- making the train -------------------------------------------------------------------

void Train::setParam(const UserTrain& _userTrain) {
    userTrain = _userTrain;
    // A record is cars with a coupler on either side of each; a damaged one is cut to the
    // part that still alternates, so every body has its element.
    const std::size_t nC = userTrain.userConnecters.size();
    // There is at most one car fewer than couplers: 3 couplers with 5 cars keep 2 cars, while 4
    // couplers with 1 car keep 2 couplers. Without couplers the train is empty.
    const std::size_t nW = nC == 0 ? 0 : std::min(userTrain.userWagons.size(), nC - 1);
    userTrain.userWagons.resize(nW);
    userTrain.userConnecters.resize(nC == 0 ? 0 : nW + 1);
    bodyCount_ = userTrain.userWagons.size() + userTrain.userConnecters.size();
    targetRailPaths.assign(bodyCount_, nullptr);
    targetRailPathPositions.assign(bodyCount_, 0.0f);
    targetRailPaths2.assign(bodyCount_, nullptr);
    targetRailPathPositions2.assign(bodyCount_, 0.0f);
    placedCount_ = 0;
}

// The record runs from front to rear, so the index is mirrored. With 3 couplers and 2 cars, body 0
// reads coupler 2, body 1 car 1 and body 4 coupler 0.
float Train::elementPosX(int i) const {
    const int k = i / 2;
    if (i % 2 == 0) return userTrain.userConnecters[userTrain.userConnecters.size() - 1 - k].localPosX;
    return userTrain.userWagons[userTrain.userWagons.size() - 1 - k].localPosX;
}

// Puts body firstWagonCount at the start position and each later body ahead of the one before it.
// If the track ends first it returns false, and placedCount_ tells how far it got.
bool Train::calculate(const Rail* _rail, int firstWagonCount, int firstWagonIdx) {
    placedCount_ = 0;
    // createWagonAndConnecters may have cut these arrays to the placed bodies, so a new run needs
    // them at full length again.
    targetRailPaths.resize(bodyCount_, nullptr);
    targetRailPathPositions.resize(bodyCount_, 0.0f);
    targetRailPaths2.resize(bodyCount_, nullptr);
    targetRailPathPositions2.resize(bodyCount_, 0.0f);
    const RailPath* path = _rail ? _rail->railPath.get() : nullptr;
    const int n = static_cast<int>(bodyCount_);
    if (!path || firstWagonCount < 0 || firstWagonCount >= n) return false;
    // The play scene always starts from the rail's middle (firstWagonIdx -1); a given index
    // counts whole units of spacing from the rail's start instead.
    float pos = path->length() * 0.5f;
    if (firstWagonIdx >= 0) pos = std::min(path->length(), SPACING_SCALE * static_cast<float>(firstWagonIdx));
    targetRailPaths[firstWagonCount] = path;
    targetRailPathPositions[firstWagonCount] = pos;
    placedCount_ = firstWagonCount + 1;
    for (int i = firstWagonCount + 1; i < n; ++i) {
        float d = (elementPosX(i) - elementPosX(i - 1)) * SPACING_SCALE;
        // Spacing from a hand-edited record can be anything; a body never goes backwards.
        if (!std::isfinite(d) || d < 0.0f) d = 0.0f;
        const RailPath* p = targetRailPaths[i - 1];
        float s = targetRailPathPositions[i - 1];
        // p and s are copies because f_calc changes the position even when it fails.
        if (!f_calc(p, s, d)) return false;
        targetRailPaths[i] = p;
        targetRailPathPositions[i] = s;
        placedCount_ = i + 1;
    }
    return true;
}

// Makes nodes for the placed bodies only, so a train cut short by a dead end runs with fewer.
void Train::createWagonAndConnecters() {
    engine::Node* self = node();
    if (!self || !self->world()) return;
    const TemplateHolder* holder = templateHolder ? templateHolder : TemplateHolder::Instance();
    const std::string name = holder && !holder->wagonTemplate.empty() ? holder->wagonTemplate : "Wagon";
    wagons.clear();
    wagons.reserve(static_cast<std::size_t>(placedCount_));
    for (int i = 0; i < placedCount_; ++i) {
        engine::Node* n = self->world()->templates().instantiate(name, self);
        if (!n) n = self->addChild(name);
        n->setLocalPosition({0.0f, -10.0f, 0.0f});
        auto* w = n->getComponent<WagonAndConnecter>();
        if (!w) w = n->addComponent<WagonAndConnecter>();
        const int k = i / 2;
        if (i % 2 == 0)
            w->setup(targetRailPaths[i], targetRailPathPositions[i],
                     userTrain.userConnecters[userTrain.userConnecters.size() - 1 - k], holder);
        else
            w->setup(targetRailPaths[i], targetRailPathPositions[i],
                     userTrain.userWagons[userTrain.userWagons.size() - 1 - k], holder);
        wagons.emplace_back(w);
    }
    // The per-frame arrays cover exactly the bodies that exist.
    const std::size_t m = wagons.size();
    targetRailPaths.resize(m);
    targetRailPathPositions.resize(m);
    targetRailPaths2.resize(m);
    targetRailPathPositions2.resize(m);
}

// --- one body along the track -----------------------------------------------------------

bool Train::f_calc(const RailPath*& targetRailPath, float& targetRailPathPosition, float offset) const {
    // The excess carries over: 9.5 plus 1 on a rail of length 10 becomes 0.5 on the next, and the
    // loop lets a large offset cross several short rails. The next rail is entered at its start,
    // so rails must be joined end to start.
    targetRailPathPosition += offset;
    while (targetRailPath && targetRailPathPosition >= targetRailPath->length()) {
        const Rail* rail = targetRailPath->cachedRail.get();
        Tip* next = crossPin(rail ? rail->getEndTip() : nullptr);
        const Rail* nextRail = next ? next->getRail() : nullptr;
        const RailPath* nextPath = nextRail ? nextRail->railPath.get() : nullptr;
        // A path too short to hold a body would never be left: treat it as the track's end.
        if (!nextPath || nextPath->length() <= MIN_ENTRY) return false;
        const float len = targetRailPath->length();
        targetRailPath = nextPath;
        // Landing exactly on the join would give 0, which b_calc treats as having left the rail,
        // so the body is kept just inside.
        targetRailPathPosition = std::max(targetRailPathPosition - len, MIN_ENTRY);
    }
    return targetRailPath != nullptr;
}

bool Train::b_calc(const RailPath*& targetRailPath, float& targetRailPathPosition, float offset) const {
    // The mirror of f_calc: -0.3 becomes 7.7 on a previous rail of length 8.
    targetRailPathPosition -= offset;
    while (targetRailPath && targetRailPathPosition <= 0.0f) {
        const Rail* rail = targetRailPath->cachedRail.get();
        Tip* next = crossPin(rail ? rail->getStartTip() : nullptr);
        const Rail* nextRail = next ? next->getRail() : nullptr;
        const RailPath* nextPath = nextRail ? nextRail->railPath.get() : nullptr;
        if (!nextPath || nextPath->length() <= MIN_ENTRY) return false;
        targetRailPath = nextPath;
        targetRailPathPosition += nextPath->length();
    }
    return targetRailPath != nullptr;
}

// --- one frame --------------------------------------------------------------------------

void Train::update() {
    if (engine::World* w = world()) step(w->time().deltaTime);
}

void Train::step(float dt) {
    // The player's hold lapses after more than 3 seconds without a control call. This stands
    // before the pause check, so the time also runs while paused.
    if (userInteraction) {
        userInteractionTimer += dt;
        if (userInteractionTimer > USER_INTERACTION_RESET_INTERVAL) userInteraction = false;
    }
    if (pause) return;

    if (brakeMode) {
        if (userInteraction) {
            brakeMode = false;
        } else {
            const float ns = moveForward ? speed - brakeLate : speed + brakeLate;
            // A product of zero or less means the step would reach or cross standstill: 0.0003
            // minus 0.0004 is negative, so the speed becomes exactly 0 instead of reversing.
            if (speed * ns <= 0.0f) {
                brakeMode = false;
                speed = 0.0f;
                OnStop();
                // InvokeLeave comes after 1 second and InvokeAccel 4.5 seconds later, unless the
                // player steps in.
                if (engine::World* w = world())
                    w->scheduler().delayedCall(1.0f, [this] { InvokeLeave(); }, {.owner = this});
            } else {
                speed = ns;
            }
        }
    }

    if (accelMode) {
        if (userInteraction) {
            accelMode = false;
        } else {
            // The speed is 0 after a stop and has no sign to follow, so moveForward gives the
            // direction.
            const float ns = moveForward ? speed + accelLate : speed - accelLate;
            if (accelTargetAbsSpeed <= std::abs(ns)) {
                accelMode = false;
                emit(TrainEvent::CRUISE);
            } else {
                speed = ns;
            }
        }
    }

    // A speed of exactly 0 leaves moveForward alone, which keeps the direction OnStop chose for
    // the next departure.
    if (speed > 0.0f) moveForward = true;
    else if (speed < 0.0f) moveForward = false;

    const std::size_t n = wagons.size();
    const bool forward = speed >= 0.0f;
    const float offset = std::abs(speed) * 60.0f * dt;
    bool deadEnd = false;
    // The real arrays stay untouched during the attempt. One body that cannot move turns the whole
    // train, because moving only the others would change the spacing.
    for (std::size_t i = 0; i < n; ++i) {
        targetRailPaths2[i] = targetRailPaths[i];
        targetRailPathPositions2[i] = targetRailPathPositions[i];
        const bool ok = forward ? f_calc(targetRailPaths2[i], targetRailPathPositions2[i], offset)
                                : b_calc(targetRailPaths2[i], targetRailPathPositions2[i], offset);
        if (!ok) deadEnd = true;
    }
    if (deadEnd) {
        speed = -speed;
        const bool nowForward = !forward;
        // The bounce starts from the old positions and covers five frames' travel at 60 frames per
        // second.
        const float bounce = 5.0f * std::abs(speed);
        for (std::size_t i = 0; i < n; ++i) {
            targetRailPaths2[i] = targetRailPaths[i];
            targetRailPathPositions2[i] = targetRailPathPositions[i];
            if (nowForward) f_calc(targetRailPaths2[i], targetRailPathPositions2[i], bounce);
            else b_calc(targetRailPaths2[i], targetRailPathPositions2[i], bounce);
        }
        emit(TrainEvent::BOUNCE);
        // This must come before the copy below, while targetRailPaths still holds the rail at the
        // dead end, and it needs the direction from before the reversal.
        meetBufferStop(forward);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (auto* w = wagons[i].get()) w->setPosAndRot(targetRailPaths2[i], targetRailPathPositions2[i]);
        targetRailPaths[i] = targetRailPaths2[i];
        targetRailPathPositions[i] = targetRailPathPositions2[i];
    }

    const float lv = level();
    if (observer && isPlayerTrain()) observer->onTrainLevel(*this, lv);

    if (observer && observer->vibrationEnabled() && lv > 0.1f) {
        vibrationTimer += dt;
        // The four waits form a repeating beat that quickens with the level: at 0.5 they are 0.23,
        // 0.545, 0.23 and 1.75 seconds, at full level 0.11, 0.31, 0.11 and 1.3.
        if (vibrationIndex == 0 || vibrationIndex == 2) vibrationInterval = 0.35f - 0.24f * lv;
        else if (vibrationIndex == 1) vibrationInterval = 0.78f - 0.47f * lv;
        else vibrationInterval = 2.2f - 0.9f * lv;
        if (vibrationTimer >= vibrationInterval) {
            Vibrate();
            vibrationTimer = 0.0f;
            vibrationIndex = vibrationIndex >= 3 ? 0 : vibrationIndex + 1;
        }
    }
}

void Train::meetBufferStop(bool forward) {
    // The leading body is still on the rail whose end it could not pass.
    if (targetRailPaths.empty()) return;
    const RailPath* p = forward ? targetRailPaths.back() : targetRailPaths.front();
    const Rail* rail = p ? p->cachedRail.get() : nullptr;
    Pin* pin = pinOf(rail ? (forward ? rail->getEndTip() : rail->getStartTip()) : nullptr);
    if (!pin || pin->tips.size() != 1) return;  // an unset branch is no buffer stop
    sound(kBufferBumpClip);
    if (engine::Node* stop = pin->node()->find("BufferStop"))
        Jiggle::on(*stop).play(Jiggle::Kind::WOBBLE, BUFFER_RECOIL, 0.5f, 2);
}

void Train::Vibrate() {
    if (observer && isPlayerTrain() && observer->vibrationEnabled()) observer->onTrainVibrate(*this);
}

// --- the station cycle ------------------------------------------------------------------

bool Train::brakeRailAhead() const {
    // Looks at the rail the leading body is on now and reads the flag for the side it is heading
    // to, right for forward and left for backward.
    if (wagons.empty()) return false;
    const RailPath* p = moveForward ? targetRailPaths.back() : targetRailPaths.front();
    const Rail* rail = p ? p->cachedRail.get() : nullptr;
    if (!rail) return false;
    if (isAlterTrain1) return moveForward ? rail->isRightBreakPointForAlterTrain1 : rail->isLeftBreakPointForAlterTrain1;
    if (isAlterTrain2) return moveForward ? rail->isRightBreakPointForAlterTrain2 : rail->isLeftBreakPointForAlterTrain2;
    return moveForward ? rail->isRightBreakPoint : rail->isLeftBreakPoint;
}

void Train::checkBrake() {
    if (brakeRailAhead()) InvokeBrake();
}

void Train::InvokeBrake() {
    if (brakeMode || userInteraction) return;
    sound("SE304_game_brake");
    brakeMode = true;
    const float dt = world() ? world()->time().deltaTime : 0.0f;
    // Losing this much per frame takes speed / brakeLate frames at half the speed on average,
    // which covers BRAKE_DISTANCE while the frame time holds steady. At speed 0.2 and 60 frames
    // per second it is 0.04 / 98.8, about 0.0004, so 494 frames at 0.1 units each. The departure
    // uses the same rate.
    brakeLate = accelLate = dt * speed * speed * 60.0f / (2.0f * BRAKE_DISTANCE);
    accelTargetAbsSpeed = std::abs(speed);
    emit(TrainEvent::BRAKE);
}

void Train::OnStop() {
    if (!wagons.empty()) {
        // Turns the train round once its leading body has reached the reversing point on that
        // side. This relies on forward travel meaning a growing x there.
        if (moveForward) {
            if (bodyPosition(static_cast<int>(wagons.size()) - 1).x >= endPointX) moveForward = false;
        } else {
            if (bodyPosition(0).x <= startPointX) moveForward = true;
        }
    }
    emit(TrainEvent::STOP);
}

void Train::InvokeLeave() {
    // The player may have taken over during the delay, and then the automatic cycle ends here.
    if (userInteraction) return;
    sound("SE307_game_station");
    emit(TrainEvent::LEAVE);
    if (engine::World* w = world()) w->scheduler().delayedCall(4.5f, [this] { InvokeAccel(); }, {.owner = this});
}

void Train::InvokeAccel() {
    if (accelMode || userInteraction) return;
    accelMode = true;
    emit(TrainEvent::ACCEL);
}

void Train::SoonStop() { sound("SE308_game_brake_stop"); }

// --- the player's controls --------------------------------------------------------------

void Train::moveTargetAccel() {
    // Each call adds half a percent of MAX_SPEED, so about 200 calls lead from rest to full speed.
    nextLevel = std::min(1.0f, level() + 0.005f);
    userInteraction = true;
    userInteractionTimer = 0.0f;
    const bool fwd = speed == 0.0f ? moveForward : speed > 0.0f;
    speed = MAX_SPEED * nextLevel * (fwd ? 1.0f : -1.0f);
}

// Falling from level 0.203 to 0.198 crosses the threshold and calls SoonStop; the next call starts
// below it and stays silent.
void Train::moveTargetDecel() {
    const float was = level();
    nextLevel = std::max(0.0f, was - 0.005f);
    userInteraction = true;
    userInteractionTimer = 0.0f;
    // The level read back from the speed can land a rounding step above the threshold it
    // was just set to; that must not count as crossing it a second time.
    if (was > BRAKE_SE_THRESHOLD + 1e-5f && nextLevel <= BRAKE_SE_THRESHOLD) SoonStop();
    speed = MAX_SPEED * nextLevel * (speed > 0.0f ? 1.0f : -1.0f);
    // The clamp gives a level of exactly 0, so this comparison is reliable. No departure is
    // scheduled here, unlike the stop in step.
    if (speed == 0.0f) OnStop();
}

// --- crossings --------------------------------------------------------------------------

void Train::checkCrossing() {
    const std::size_t n = targetRailPaths.size();
    if (n == 0) return;
    for (const RailPath* p : targetRailPaths)
        if (p) closeCrossing(p->cachedRail.get());
    // Two rails behind the rear body and two ahead of the front one.
    for (int side = 0; side < 2; ++side) {
        const RailPath* p = side == 0 ? targetRailPaths.front() : targetRailPaths.back();
        const Rail* rail = p ? p->cachedRail.get() : nullptr;
        const Tip* tip = rail ? (side == 0 ? rail->getStartTip() : rail->getEndTip()) : nullptr;
        // Each round crosses the pin at the tip, then moves to the far end of the rail found
        // there. A dead end or unset branch ends the walk on that side.
        for (int k = 0; k < 2 && tip; ++k) {
            Tip* next = crossPin(tip);
            const Rail* r = next ? next->getRail() : nullptr;
            if (!r) break;
            closeCrossing(r);
            tip = r->getOppositeTip(next);
        }
    }
}

glm::vec3 Train::bodyPosition(int index) const {
    // A wrong index or a body without a path gives the origin, which a caller cannot tell from a
    // real position there.
    if (index < 0 || index >= static_cast<int>(targetRailPaths.size()) || !targetRailPaths[index]) return glm::vec3(0);
    return targetRailPaths[index]->getPoint(targetRailPathPositions[index]).position;
}

}  // namespace Velorin::Kivuto
