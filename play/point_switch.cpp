#include "play/point_switch.h"

#include "play/jiggle.h"
#include "play/scenery_motion.h"

namespace Velorin::Kivuto {

void PointSwitch::start() {
    // The lever's own state decides; a pin built set to the left has turned it already.
    showMarkers(isRight);
}

void PointSwitch::showMarkers(bool right) {
    if (auto* r = PointTurnRightCylinder.get()) r->setActive(right);
    if (auto* l = PointTurnLeftCylinder.get()) l->setActive(!right);
}

void PointSwitch::TurnLeft() {
    if (!isRight) return;
    turnLocalAxis(Bar.get(), 0, LEVER_ANGLE, LEVER_TIME, engine::Ease::OutExpo);
    showMarkers(false);
    isRight = false;
}

void PointSwitch::TurnRight() {
    if (isRight) return;
    turnLocalAxis(Bar.get(), 0, -LEVER_ANGLE, LEVER_TIME, engine::Ease::OutExpo);
    showMarkers(true);
    isRight = true;
}

void PointSwitch::Refuse() {
    // The lever's own turn stays with the bar; the shake is on the collider that holds it.
    if (engine::Node* n = node()) Jiggle::on(*n).play(Jiggle::Kind::WOBBLE, REFUSE_ANGLE, REFUSE_TIME, 2);
}

void PointSwitch::TurnToggle() {
    if (isRight) TurnLeft();
    else TurnRight();
}

}  // namespace Velorin::Kivuto
