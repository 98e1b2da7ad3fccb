// A rail piece of the track graph: shape, heading, its two tips and its placed path.
// Built by RailBuilder from the rail template; an edge between two pins.
//
//   Tip* out = rail->getOppositeTip(in);
//   if (rail->isCrossing()) rail->crossing->BarClose();
#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/rail_crossing.h"
#include "track/rail_enums.h"
#include "track/rail_path.h"
#include "track/tip.h"

namespace Velorin::Kivuto {

class Rail : public engine::Component {
public:
    enum class LIGHT_STATE : std::int32_t { OFF = 0, BLINK = 1, BLINK_FOR_WARNING = 2 };

    RAIL_TYPE railType = RAIL_TYPE::S0;
    DIRECTION direction = DIRECTION::E;
    FROMTO fromto;
    DESTINATION destination = DESTINATION::STRAIGHT;
    LIGHT_STATE lightState = LIGHT_STATE::OFF;

    engine::Ref<engine::Node> railGO;
    engine::Ref<engine::Node> splineGO;
    engine::Ref<RailPath> railPath;
    engine::Ref<engine::Node> railPathGO;
    engine::Ref<Tip> startTip;
    engine::Ref<Tip> endTip;
    engine::Ref<engine::Node> axisOfRotation;

    std::optional<std::string> railAttachmentId;
    bool isRailAttachmentReverse = false;

    bool isLeftBreakPoint = false;
    bool isRightBreakPoint = false;
    bool isLeftBreakPointForAlterTrain1 = false;
    bool isRightBreakPointForAlterTrain1 = false;
    bool isLeftBreakPointForAlterTrain2 = false;
    bool isRightBreakPointForAlterTrain2 = false;

    engine::Ref<RailCrossing> crossing;

    Tip* getStartTip() const { return startTip.get(); }
    Tip* getEndTip() const { return endTip.get(); }
    Tip* getOppositeTip(const Tip* t) const;
    DESTINATION getDestinationFromTip(const Tip* _tip) const;

    bool isStation() const;
    bool isCrossing() const;
    bool isEndPoint() const;
    bool isSlope() const;

    // Detaches both tips from their pins, then destroys the rail's object.
    void deleteRail();
};

}  // namespace Velorin::Kivuto
