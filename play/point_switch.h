// The lever beside a point ("Point/PointCollider" of a pin) and its two direction markers.
// A refused flip shakes the whole lever for a moment.
#pragma once
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "track/point_lever.h"

namespace Velorin::Kivuto {

class PointSwitch : public PointLever {
public:
    static constexpr float LEVER_ANGLE = 35.0f;
    static constexpr float LEVER_TIME = 0.8f;
    static constexpr float REFUSE_ANGLE = 14.0f;
    static constexpr float REFUSE_TIME = 0.45f;

    engine::Ref<engine::Node> Bar;
    engine::Ref<engine::Node> PointTurnLeftCylinder;
    engine::Ref<engine::Node> PointTurnRightCylinder;
    bool isRight = true;

    void start() override;
    void TurnLeft() override;
    void TurnRight() override;
    void Refuse() override;
    void TurnToggle();

private:
    void showMarkers(bool right);
};

}  // namespace Velorin::Kivuto
