// One end of a rail, on the model's "Tips/Start" or "Tips/End" child.
//
//   DIRECTION d = tip->getWorldDirection();   // points out of the rail at this end
//   Tip* next = tip->belongPin->getConnectTip(tip);
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "track/rail_enums.h"

namespace Velorin::Kivuto {

class Pin;
class Rail;

class Tip : public engine::Component {
public:
    Tip() = default;
    explicit Tip(DIRECTION local) : localDirection(local) {}

    engine::Ref<Pin> belongPin;
    DIRECTION localDirection = DIRECTION::E;  // offset from the rail's heading

    Rail* getRail() const;
    DIRECTION getWorldDirection() const;
    bool isStartTip() const;  // the object named "Start"

    void setRail(Rail* rail);

private:
    engine::Ref<Rail> rail_;
};

}  // namespace Velorin::Kivuto
