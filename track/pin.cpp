/*
 * Keeps the tips that meet at a junction and answers where a train goes on from each of them. The
 * third tip added makes the pin a point and sorts its tips into a trunk and a left and right
 * branch; getConnectTip then combines that sorting with switchState. Dropping back to two tips
 * clears the sorting. A flip goes through only while the point keeper does not hold the point, and
 * is handed to the keeper otherwise.
 */
#include "track/pin.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "track/pin_builder.h"
#include "track/point_lever.h"
#include "track/rail.h"
#include "track/rail_helper.h"

namespace Velorin::Kivuto {
namespace {
constexpr float kLevelHeight = 3.5f;

bool isC0(const Tip* t) {
    const Rail* r = t ? t->getRail() : nullptr;
    return r && (r->railType == RAIL_TYPE::C0_L || r->railType == RAIL_TYPE::C0_R);
}

DESTINATION leavingTurn(const Tip* t) {
    const Rail* r = t->getRail();
    return r ? r->getDestinationFromTip(t) : DESTINATION::STRAIGHT;
}
}  // namespace

// May still be none when no builder is registered, so callers check the result.
PinBuilder* Pin::owner() const {
    if (PinBuilder* b = builder.get()) return b;
    return PinBuilder::Instance();
}

void Pin::AddTip(Tip* t) {
    if (!t) return;
    tips.emplace_back(t);
    // Runs only when the count reaches exactly three. The tips' directions and rails are read at
    // that moment, so they must be set before the third tip is added.
    if (tips.size() == 3) classifyPoint();
}

void Pin::classifyPoint() {
    Tip* t0 = tips[0].get();
    Tip* t1 = tips[1].get();
    Tip* t2 = tips[2].get();
    if (!t0 || !t1 || !t2) return;
    Tip *a, *b;
    // The two tips that look the same way are the branches and the remaining one is the trunk.
    // With t0 facing E and t1 and t2 facing W, t0 becomes the master.
    if (t0->getWorldDirection() == t1->getWorldDirection()) {
        pointTipMaster = t2;
        a = t0, b = t1;
    } else if (t1->getWorldDirection() == t2->getWorldDirection()) {
        pointTipMaster = t0;
        a = t1, b = t2;
    } else {
        pointTipMaster = t1;
        a = t2, b = t0;
    }
    using D = DESTINATION;
    const D c = leavingTurn(a);
    const D d = leavingTurn(b);
    Tip* left = nullptr;
    Tip* right = nullptr;
    if (c == D::UP || c == D::DOWN || d == D::UP || d == D::DOWN) {
        // Climbing branches are not steerable: the point acts as a dead end from its trunk.
    } else if (c == D::STRAIGHT && d == D::STRAIGHT) {
        engine::Log::info("Both Tips is STRAIGHT!");
    } else if ((c == D::STRAIGHT && d == D::TURNRIGHT) || (c == D::TURNLEFT && d == D::STRAIGHT) ||
               (c == D::TURNLEFT && d == D::TURNRIGHT)) {
        // Whichever branch lies further left becomes left: a straight rail is the left branch
        // beside a right curve, but the right branch beside a left curve.
        left = a, right = b;
    } else if ((c == D::STRAIGHT && d == D::TURNLEFT) || (c == D::TURNRIGHT && d == D::STRAIGHT) ||
               (c == D::TURNRIGHT && d == D::TURNLEFT)) {
        left = b, right = a;
    } else if (c == D::TURNRIGHT && d == D::TURNRIGHT) {
        // Of two right curves the tighter 0-type one is the right branch.
        left = isC0(a) ? b : a;
        right = isC0(a) ? a : b;
    } else if (c == D::TURNLEFT && d == D::TURNLEFT) {
        // The mirror of the case above: of two left curves the 0-type one is the left branch.
        left = isC0(a) ? a : b;
        right = isC0(a) ? b : a;
    }
    // Both are none for climbing or two straight branches, which also clears the result of an
    // earlier sorting.
    pointTipBranchL = left;
    pointTipBranchR = right;
}

void Pin::RemoveTip(Tip* t) {
    tips.erase(std::remove_if(tips.begin(), tips.end(), [t](const engine::Ref<Tip>& r) { return r.get() == t; }),
               tips.end());
    // switchState is kept, so a point that gets a third tip again starts with its old setting.
    if (tips.size() <= 2) {
        pointTipMaster.reset();
        pointTipBranchL.reset();
        pointTipBranchR.reset();
    }
}

void Pin::onDeleteRail(Tip* t) {
    // The tip must go first: the pin removes its own node once no tip is left.
    RemoveTip(t);
    if (tips.empty()) node()->destroy();
}

Tip* Pin::getConnectTip(const Tip* current) const {
    const std::size_t n = tips.size();
    if (n <= 1) return nullptr;
    if (n == 2) {
        for (const auto& t : tips)
            if (t.get() != current) return t.get();
        return nullptr;
    }
    Tip* master = pointTipMaster.get();
    // A train from either branch goes to the trunk whatever the setting; the setting matters only
    // to one coming from the trunk.
    if (current != master) return master;
    return switchState == SWITCH_STATE::R ? pointTipBranchR.get() : pointTipBranchL.get();
}

Tip* Pin::getOppositeTip(const Tip* _tip) const {
    if (tips.size() != 2) return nullptr;
    return tips[0].get() == _tip ? tips[1].get() : tips[0].get();
}

std::vector<Tip*> Pin::getOppositeTips(const Tip* _tip) const {
    std::vector<Tip*> out;
    if (!_tip) return out;
    // Goes by direction rather than by number of tips, so unlike getOppositeTip it also answers at
    // points.
    const DIRECTION d = _tip->getWorldDirection();
    for (const auto& r : tips)
        if (Tip* t = r.get(); t && t != _tip && RailHelper::isOppositeDirection(d, t->getWorldDirection()))
            out.push_back(t);
    return out;
}

// True for the trunk tip, where the way divides, and false for the two branch tips.
bool Pin::isBranch(const Tip* current) const { return tips.size() > 2 && current && current == pointTipMaster.get(); }

bool Pin::isExistSlope() const {
    for (const auto& r : tips)
        if (const Tip* t = r.get())
            if (const Rail* rail = t->getRail();
                rail && (rail->destination == DESTINATION::UP || rail->destination == DESTINATION::DOWN))
                return true;
    return false;
}

std::vector<Rail*> Pin::getRails() const {
    std::vector<Rail*> out;
    // A rail with both its tips on this pin is listed once.
    for (const auto& r : tips)
        if (const Tip* t = r.get())
            if (Rail* rail = t->getRail(); rail && std::find(out.begin(), out.end(), rail) == out.end())
                out.push_back(rail);
    return out;
}

bool Pin::isHeld() const {
    const PinBuilder* b = owner();
    const PointKeeper* keeper = b ? b->pointKeeper.get() : nullptr;
    // Without a builder or a keeper nothing holds the point, and flips go through at once.
    return keeper && isPoint() && keeper->holdsPoint(*this);
}

void Pin::changeSwitchState() {
    PinBuilder* b = owner();
    engine::Node* collider = node()->find("Point/PointCollider");
    PointLever* lever = collider ? collider->getComponent<PointLever>() : nullptr;
    // A point flipped under a train would send its front and rear cars different ways.
    if (isHeld()) {
        if (b && b->playEffect) b->playEffect(kNotNowClip);
        if (lever) lever->Refuse();
        // isHeld is true only with a builder and keeper present, so b needs no check here.
        // Repeated taps while one flip is waiting do not queue another.
        if (!switchPending) b->pointKeeper->deferSwitch(*this);
        switchPending = true;
        return;
    }
    // Cleared by a flip that goes through, so that a later refusal can be queued again.
    switchPending = false;
    if (b && b->playEffect) b->playEffect("SE901_common_btn_default");
    if (switchState == SWITCH_STATE::R) {
        switchState = SWITCH_STATE::L;
        if (lever) lever->TurnLeft();
    } else {
        switchState = SWITCH_STATE::R;
        if (lever) lever->TurnRight();
    }
}

void Pin::addGirder(float degree) {
    if (level < 2) return;
    const PinBuilder* b = owner();
    const engine::TemplateRegistry* reg = b ? b->templates.registryFor(node()) : nullptr;
    const std::string& name = b ? b->templates.girderTemplate : std::string();
    if (!reg || !reg->has(name)) {
        engine::Log::warning("Pin: no girder template \"", name, "\"; ", node()->path(), " stands without girders");
        return;
    }
    // Headings turn east towards north; the engine's positive yaw turns north towards east.
    const glm::quat turn = engine::eulerToQuat({0.0f, -degree, 0.0f});
    // One girder per level above the first, stacked downwards from the pin: level 3 gives two, at
    // heights 0 and -3.5.
    for (int i = 0; i < level - 1; ++i) {
        engine::Node* g = reg->instantiate(name, node());
        g->setLocalPosition({0.0f, -kLevelHeight * static_cast<float>(i), 0.0f});
        g->setLocalRotation(turn);
        g->setLocalScale(glm::vec3(1.0f));
        girders.emplace_back(g);
    }
    hasGirder = true;
    girderDegree = degree;
}

engine::Routine Pin::addGirder() {
    // A pin without tips gets its girders at 0 degrees.
    const Tip* first = tips.empty() ? nullptr : tips.front().get();
    addGirder(first ? RailHelper::getDegree(first->getWorldDirection()) : 0.0f);
    co_await engine::NextFrame{};
}

void Pin::removeGirders() {
    // A girder's node may already be gone, so each reference is checked before it is destroyed.
    for (auto& g : girders)
        if (engine::Node* n = g.get()) n->destroy();
    girders.clear();
    hasGirder = false;
}

}  // namespace Velorin::Kivuto
