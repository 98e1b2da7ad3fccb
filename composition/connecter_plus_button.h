// The plus button over a coupler while a train is composed: it stays over its coupler on
// the canvas and asks the host to couple a car there, saying which half of the screen it
// is on (the train then grows toward the middle).
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Velorin::Kivuto {

class Connecter2D;

class ConnecterPlusButton : public engine::Component {
public:
    engine::Ref<Connecter2D> connecter2D;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;

    void SetCanvasPosition();
    void SetButtonState(bool isEnabled);
    // A button exactly at the middle counts as the right half.
    bool isOnRightHalf() const;
    void Select();

    void awake() override;
};

}  // namespace Velorin::Kivuto
