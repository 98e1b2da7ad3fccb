/*
 * Turns buttons, joystick, touches, keys, pad and wheel into changes of the stage camera's zoom
 * and its two orbit angles. The press and release methods mostly record state, which update()
 * applies once per frame; a drag instead sets the angles directly, measured from those stored when
 * the first finger went down. touchTime tells a hold from a drag: it runs from zero after the
 * first press, and whichever of the two comes first stops it.
 */
#include "play/camera_controls.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "play/game_controller.h"
#include "play/stage_camera.h"
#include "shell/sound_manager.h"

namespace Velorin::Kivuto {

void CameraControls::start() {
    if (!input) input = world()->service<engine::Input>();
    if (!stageCamera) stageCamera = world()->findFirst<StageCamera>();
}

glm::vec2 CameraControls::panelLocal(glm::vec2 screen) const {
    if (!touchHandlingPanel) return screen;
    // A point that can't be mapped counts as the panel's origin, while without a panel the screen
    // point is used as it is.
    return touchHandlingPanel->screenToLocal(screen).value_or(glm::vec2(0.0f));
}

void CameraControls::zoomBy(float delta, bool withSound) {
    if (!stageCamera) return;
    stageCamera->setZoom(stageCamera->zoom() + delta);
    if (!withSound) return;
    // A negative delta brings the camera closer, hence the zoom-in sound for it.
    if (SoundManager* s = SoundManager::Instance()) delta < 0 ? s->playSEBtnZoomIn() : s->playSEBtnZoomOut();
}

void CameraControls::orbitBy(glm::vec2 amount) {
    if (!stageCamera) return;
    // Each axis of amount runs from -1 to 1, so a full deflection to the right changes the
    // horizontal angle by -0.9 in one call.
    stageCamera->setHorigontal(stageCamera->horigontal() + amount.x * -kOrbitPerFrame);
    stageCamera->setVertical(stageCamera->vertical() + amount.y * kOrbitPerFrame);
}

void CameraControls::update() {
    stepKeys();
    if (isPressZoomIn) zoomBy(-kZoomPerFrame, true);
    if (isPressZoomOut) zoomBy(kZoomPerFrame, true);
    if (isPressJoystickOrbit) stepJoystick();
    // kNoTimer is minus infinity, so a stopped timer fails this test and no added frame time could
    // restart it.
    if (touchTime >= 0.0f) {
        touchTime += world()->time().deltaTime;
        if (touchTime >= kHoldSeconds) {
            // The hold won: the camera stays put until the last finger lifts, and further dragging
            // uses the larger factor in dragTouchHandlingPanel().
            isPauseCameraOnTouch = true;
            if (GameController* g = GameController::Instance()) g->cameraMode = GameController::CAMERA_MODE::STAY;
            touchTime = kNoTimer;
        }
    }
    stepPinch();
}

void CameraControls::stepKeys() {
    if (!input || !stageCamera || isBlocked()) return;
    using engine::GamepadAxis;
    using engine::Key;
    const engine::Input& in = *input;
    // Orbit as the joystick at its edge does; the stick's deflection as the knob's.
    glm::vec2 orbit(0.0f);
    if (in.keyHeld(Key::A) || in.keyHeld(Key::Left)) orbit.x -= 1.0f;
    if (in.keyHeld(Key::D) || in.keyHeld(Key::Right)) orbit.x += 1.0f;
    if (in.keyHeld(Key::R)) orbit.y += 1.0f;
    if (in.keyHeld(Key::F)) orbit.y -= 1.0f;
    orbit.x += in.gamepadAxisValue(GamepadAxis::RightX);
    orbit.y -= in.gamepadAxisValue(GamepadAxis::RightY);
    // Keys and stick add up, so the clamp keeps both together from turning faster than one at full
    // deflection.
    orbit = glm::clamp(orbit, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (orbit != glm::vec2(0.0f)) orbitBy(orbit);
    float zoom = 0.0f;
    if (in.keyHeld(Key::Q)) zoom -= kZoomPerFrame;
    if (in.keyHeld(Key::E)) zoom += kZoomPerFrame;
    zoom += kZoomPerFrame *
            (in.gamepadAxisValue(GamepadAxis::RightTrigger) - in.gamepadAxisValue(GamepadAxis::LeftTrigger));
    if (zoom != 0.0f) zoomBy(zoom, true);
}

void CameraControls::stepJoystick() {
    if (!cameraJoystickParent || !input) return;
    const engine::Pointer* p = input->pointer(joystickPointer_);
    const glm::vec2 screen = p ? p->position : input->primaryPosition();
    // Each axis is limited on its own, so the knob moves within a square and the division below
    // yields -1 to 1.
    const glm::vec2 local = glm::clamp(cameraJoystickParent->screenToLocal(screen).value_or(glm::vec2(0.0f)),
                                       glm::vec2(-joyStickMoveLimit), glm::vec2(joyStickMoveLimit));
    if (cameraJoystick) cameraJoystick->anchoredPosition = local;
    cameraJoystickVec = local / joyStickMoveLimit;
    orbitBy(cameraJoystickVec);
}

void CameraControls::stepPinch() {
    if (!input || !stageCamera) return;
    // The flag is set by a drag event, so two resting fingers don't zoom until one of them moves.
    if (isZoomCameraOnPinch && input->touchCount() == 2) {
        const engine::Pointer* a = input->touch(0);
        const engine::Pointer* b = input->touch(1);
        const float before = glm::distance(a->framePosition, b->framePosition);
        const float now = glm::distance(a->position, b->position);
        // Spreading the fingers makes this negative: from 200 to 220 apart gives -20, a zoom
        // change of -0.6.
        const float d = before - now;
        if (d != 0.0f) {
            zoomBy(d * 0.03f, false);
            engine::Log::info("deltaMagnitudeDiff:", d);
            engine::Log::info("Pinch!");
        }
    }
    // The wheel stands in for the pinch where there is a mouse: up brings the camera closer.
    const float wheel = input->wheelDelta().y;
    if (wheel != 0.0f && !isBlocked()) zoomBy(-wheel * wheelZoomStep, false);
}

void CameraControls::pressJoystickOrbit(int pointerId) {
    joystickPointer_ = pointerId;
    isPressJoystickOrbit = true;
}

void CameraControls::releaseJoystickOrbit() {
    isPressJoystickOrbit = false;
    if (cameraJoystick) cameraJoystick->anchoredPosition = {0.0f, 0.0f};
    cameraJoystickVec = {0.0f, 0.0f};
}

void CameraControls::pressTouchHandlingPanel(const engine::PointerEventData& e) {
    // Later fingers are only counted; restarting the timer or the drag origin for them would make
    // the camera jump.
    ++touchCount;
    if (touchCount != 1) return;
    touchTime = 0.0f;
    dragStartLocalPos = panelLocal(e.position);
    if (stageCamera) {
        dragStartCameraHorizontal = stageCamera->horigontal();
        dragStartCameraVertical = stageCamera->vertical();
    }
}

void CameraControls::dragTouchHandlingPanel(const engine::PointerEventData& e) {
    // Once a pinch has begun, drags are ignored until all fingers are up, so the finger left over
    // doesn't swing the camera.
    if (isZoomCameraOnPinch) return;
    if (input && input->touchCount() == 2) {
        isZoomCameraOnPinch = true;
        isMoveCameraOnDrag = false;
        return;
    }
    const float k = isPauseCameraOnTouch ? 80.0f : 30.0f;
    // With the factor 30, a move of 75 panel units turns 6 degrees; after a hold it turns 16.
    const glm::vec2 a = (panelLocal(e.position) - dragStartLocalPos) / 375.0f * k;
    if (touchTime >= 0.0f) {
        // A small wobble of a finger that is being held is not a drag yet.
        if (a.x * a.x + a.y * a.y < 2.0f) return;
        isMoveCameraOnDrag = true;
        // Stopping the timer keeps a drag from turning into a hold later. The threshold above is a
        // squared length, about 1.41 degrees or 18 panel units.
        touchTime = kNoTimer;
    }
    if (stageCamera) {
        stageCamera->setHorigontal(dragStartCameraHorizontal + a.x);
        stageCamera->setVertical(dragStartCameraVertical - a.y);
    }
}

void CameraControls::releaseTouchHandlingPanel(const engine::PointerEventData&) {
    // The floor at zero keeps a release without a matching press from upsetting the count for the
    // next touch.
    touchCount = std::max(0, touchCount - 1);
    if (touchCount > 0) return;
    // Following resumes only if a hold had stopped it; a plain drag leaves the camera mode alone.
    if (isPauseCameraOnTouch)
        if (GameController* g = GameController::Instance()) g->cameraMode = GameController::CAMERA_MODE::AUTO;
    isPauseCameraOnTouch = isMoveCameraOnDrag = isZoomCameraOnPinch = false;
    touchTime = kNoTimer;
}

}  // namespace Velorin::Kivuto
