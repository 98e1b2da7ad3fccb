// A junction of the track graph where rail tips meet: a dead end (one tip), a joint (two)
// or a point (three) whose setting steers trains coming from its trunk.
//
//   pin->AddTip(rail->getEndTip());
//   Tip* next = pin->getConnectTip(arrivingTip);   // none at a dead end
//   pin->changeSwitchState();                      // a tap on the point (refused, and done
//                                                  // later, while a train stands on it)
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "track/tip.h"

namespace Velorin::Kivuto {

class PinBuilder;
class Rail;

class Pin : public engine::Component {
public:
    enum class SWITCH_STATE : std::int32_t { L = 0, R = 1 };
    // The soft sound of a refused flip.
    static constexpr const char* kNotNowClip = "PointNotNow";

    std::vector<engine::Ref<Tip>> tips;
    engine::Ref<Tip> pointTipMaster;
    engine::Ref<Tip> pointTipBranchL;
    engine::Ref<Tip> pointTipBranchR;
    engine::Material offMaterial;
    engine::Material onMaterial;
    SWITCH_STATE switchState = SWITCH_STATE::R;
    int level = 0;
    bool hasGirder = false;
    std::vector<engine::Ref<engine::Node>> girders;
    float girderDegree = 0.0f;
    // A flip was asked for while a train stood on the point; it happens once the train is off.
    bool switchPending = false;

    // The builder whose templates and sound hook this pin uses (none: the registered one).
    engine::Ref<PinBuilder> builder;

    void AddTip(Tip* t);
    void RemoveTip(Tip* t);
    void onDeleteRail(Tip* t);

    Tip* getConnectTip(const Tip* current) const;
    Tip* getOppositeTip(const Tip* _tip) const;
    std::vector<Tip*> getOppositeTips(const Tip* _tip) const;
    bool isPoint() const { return tips.size() == 3; }
    bool isBranch(const Tip* current) const;
    bool isExistSlope() const;
    std::vector<Rail*> getRails() const;

    void changeSwitchState();
    // True while the scene's point keeper sees a train on this point's rails.
    bool isHeld() const;

    void addGirder(float degree);
    // Girders turned to the first tip's heading, then one frame's wait.
    engine::Routine addGirder();
    void removeGirders();

private:
    void classifyPoint();
    PinBuilder* owner() const;
};

}  // namespace Velorin::Kivuto
