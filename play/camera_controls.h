// Everything that moves the play scene's camera rig: the held zoom buttons, the orbit
// joystick, touches on the railway (drag to orbit, hold to stop following, two fingers to
// pinch), the mouse wheel, and the keys and pad (Left/Right, A/D and R/F or the right stick
// orbit; Q/E or the triggers zoom). The interface controller forwards its controls here.
//
//   auto* camera = node->addComponent<CameraControls>();
//   camera->bind(layout);                          // joystick and touch area
//   camera->blocked = [ui] { return ui->isReturnDialogShowing(); };
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <limits>

#include "content/ui/play_interface_layout.h"
#include "engine/core/component.h"

namespace engine {
class Input;
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace Velorin::Kivuto {

class StageCamera;

class CameraControls : public engine::Component {
public:
    // How far the joystick's knob travels from its centre: the layout's reach.
    static constexpr float joyStickMoveLimit = kJoystickTravel;
    static constexpr float kHoldSeconds = 0.15f;  // a touch held this long stops the follow
    static constexpr float kOrbitPerFrame = 0.9f;  // degrees, the joystick at its edge
    static constexpr float kZoomPerFrame = 0.1f;
    static constexpr float kNoTimer = -std::numeric_limits<float>::infinity();

    // --- parts (set by the interface controller; rig and input found in start()) ------------
    engine::RectTransform* cameraJoystickParent = nullptr;
    engine::RectTransform* cameraJoystick = nullptr;
    engine::RectTransform* touchHandlingPanel = nullptr;
    StageCamera* stageCamera = nullptr;
    engine::Input* input = nullptr;
    // True while something covers the railway (the return dialog): keys and wheel rest.
    std::function<bool()> blocked;

    // --- state -------------------------------------------------------------------------------
    bool isPressJoystickOrbit = false, isPressZoomIn = false, isPressZoomOut = false;
    glm::vec2 cameraJoystickVec{0.0f};
    int touchCount = 0;
    bool isPauseCameraOnTouch = false, isMoveCameraOnDrag = false, isZoomCameraOnPinch = false;
    float touchTime = kNoTimer;
    glm::vec2 dragStartLocalPos{0.0f};
    float dragStartCameraHorizontal = 0.0f, dragStartCameraVertical = 0.0f;
    // Mouse wheel zoom per notch, standing in for the pinch on the desktop.
    float wheelZoomStep = 0.5f;

    void start() override;
    void update() override;

    void pressZoomIn() { isPressZoomIn = true; }
    void releaseZoomIn() { isPressZoomIn = false; }
    void pressZoomOut() { isPressZoomOut = true; }
    void releaseZoomOut() { isPressZoomOut = false; }
    void pressJoystickOrbit(int pointerId = 0);
    void releaseJoystickOrbit();
    void pressTouchHandlingPanel(const engine::PointerEventData& e);
    void dragTouchHandlingPanel(const engine::PointerEventData& e);
    void releaseTouchHandlingPanel(const engine::PointerEventData& e);

    // A point of the touch area from a screen point.
    glm::vec2 panelLocal(glm::vec2 screen) const;

private:
    bool isBlocked() const { return blocked && blocked(); }
    void zoomBy(float delta, bool withSound);
    void orbitBy(glm::vec2 amount);
    void stepJoystick();
    void stepKeys();
    void stepPinch();

    int joystickPointer_ = 0;
};

}  // namespace Velorin::Kivuto
