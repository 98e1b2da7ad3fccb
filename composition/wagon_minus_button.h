// The minus button over a car while a train is composed: it stays over its car on the
// canvas and asks the host to take the car out.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class Wagon2D;

class WagonMinusButton : public engine::Component {
public:
    engine::Ref<Wagon2D> wagon2D;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;

    void SetCanvasPosition();
    void SetButtonState(bool isEnabled);
    void Select();

    void awake() override;
};

}  // namespace Velorin::Kivuto
