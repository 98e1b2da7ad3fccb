/*
 * Turns and scales a camera rig toward wanted angles and a wanted zoom. The setters store the wish
 * and apply it through applyAll(); with attenuation on, that is only one eased step and update()
 * takes the rest frame by frame, with it off the rig is there at once. Each axis and the zoom act
 * only while their range is enabled, and the stored wish itself is clamped to it.
 */
#include "play/stage_camera.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace Velorin::Kivuto {

void StageCamera::setHorigontal(float degrees) {
    horigontal_ = degrees;
    applyAll();
}
void StageCamera::setVertical(float degrees) {
    vertical_ = degrees;
    applyAll();
}
void StageCamera::setZoom(float zoom) {
    zoom_ = zoom;
    applyAll();
}

// Jumps without easing: attenuation is switched off for one applyAll() and put back as it was.
// Enabled ranges still clamp.
void StageCamera::place(float horigontal, float vertical, float zoom) {
    const bool angle = enableAngleAtten, scale = enableZoomAtten;
    enableAngleAtten = enableZoomAtten = false;
    horigontal_ = horigontal;
    vertical_ = vertical;
    zoom_ = zoom;
    applyAll();
    enableAngleAtten = angle;
    enableZoomAtten = scale;
}

void StageCamera::awake() {
    const glm::vec3 e = node()->localEulerAngles();
    // The roll is read once here and kept; only the other two angles are driven.
    roll_ = e.z;
    applyAll();
}

void StageCamera::update() {
    if (enableAngleAtten) applyAngles();
    if (enableZoomAtten) applyZoom();
}

float StageCamera::frameTime() const {
    const engine::World* w = world();
    return w ? w->time().deltaTime : 0.0f;
}

void StageCamera::applyAll() {
    applyAngles();
    applyZoom();
}

void StageCamera::applyAngles() {
    if (!isHorizontalRangeEnabled && !isVerticalRangeEnabled) return;
    // The angles the rig stands at now, for the axes that are not driven.
    const glm::vec3 present = node()->localEulerAngles();
    glm::vec3 target(present.x, present.y, roll_);
    if (isHorizontalRangeEnabled) {
        horigontal_ = std::clamp(horigontal_, horizontalRange.x, horizontalRange.y);
        target.y = horigontal_;
    }
    if (isVerticalRangeEnabled) {
        vertical_ = std::clamp(vertical_, verticalRange.x, verticalRange.y);
        target.x = vertical_;
    }
    const glm::quat to = engine::eulerToQuat(target);
    if (!enableAngleAtten) {
        node()->setLocalRotation(to);
        return;
    }
    // The share of the remaining gap closed this frame: at a rate of 5 and 0.02 s it is 0.1. The
    // cap at 1 stops a long frame from overshooting.
    const float f = std::clamp(frameTime() * angleAttenRate, 0.0f, 1.0f);
    node()->setLocalRotation(glm::slerp(node()->localRotation(), to, f));
}

void StageCamera::applyZoom() {
    if (!isZoomRangeEnabled) return;
    zoom_ = std::clamp(zoom_, zoomRange.x, zoomRange.y);
    // Scaling the rig moves the camera below it: zoom 10 is scale 1 and the full distance, zoom 5
    // half of it.
    const glm::vec3 to(zoom_ / 10.0f);
    if (!enableZoomAtten) {
        node()->setLocalScale(to);
        return;
    }
    const float f = std::min(1.0f, frameTime() * zoomAttenRate);
    node()->setLocalScale(glm::mix(node()->localScale(), to, f));
}

StageCamera* buildStageCameraRig(engine::Node& parent, float distance) {
    engine::Node* rig = parent.addChild("CameraRig");
    rig->setActive(false);  // the settings below are in place for its creation step
    auto* stage = rig->addComponent<StageCamera>();
    stage->isHorizontalRangeEnabled = true;
    // That is 100 whole turns each way, so the angle can run on past 360 without wrapping.
    stage->horizontalRange = {-36000.0f, 36000.0f};
    engine::Node* cam = rig->addChild("Camera");
    cam->setLocalPosition({0.0f, 0.0f, -distance});
    stage->cam = cam->addComponent<engine::Camera>();
    stage->cam->fieldOfView = 35.0f;
    stage->cam->nearClip = 1.0f;
    stage->cam->farClip = 600.0f;
    stage->cam->clearColor = {0.62f, 0.82f, 0.96f, 1.0f};
    rig->setLocalEulerAngles({40.0f, 0.0f, 0.0f});
    rig->setActive(true);
    stage->place(0.0f, 40.0f, 10.0f);
    return stage;
}

}  // namespace Velorin::Kivuto
