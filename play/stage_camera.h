// The camera rig of the play scene: a node turned by a horizontal angle (about y) and a
// vertical tilt (about x), scaled by zoom / 10, carrying the camera as a child looking at
// the rig's centre, so zooming moves the camera towards that centre. Angles and zoom are
// clamped to their ranges and approached gradually while attenuation is on.
//
//   auto* rig = node->addComponent<StageCamera>();
//   rig->cam = cameraNode->getComponent<engine::Camera>();
//   rig->setHorigontal(rig->horigontal() + 2.0f);   // re-applies all three settings
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Camera;
}

namespace Velorin::Kivuto {

class StageCamera : public engine::Component {
public:
    engine::Camera* cam = nullptr;

    bool isHorizontalRangeEnabled = false;
    bool isVerticalRangeEnabled = true;
    bool isZoomRangeEnabled = true;
    glm::vec2 horizontalRange{-30.0f, 30.0f};
    glm::vec2 verticalRange{2.4f, 90.0f};
    glm::vec2 zoomRange{3.0f, 10.0f};

    bool enableAngleAtten = true;
    float angleAttenRate = 15.0f;
    bool enableZoomAtten = true;
    float zoomAttenRate = 15.0f;

    float horigontal() const { return horigontal_; }
    float vertical() const { return vertical_; }
    float zoom() const { return zoom_; }
    // Each stores the value and applies all three axes.
    void setHorigontal(float degrees);
    void setVertical(float degrees);
    void setZoom(float zoom);
    // Sets all three without the approach: the rig stands there at once (scene layout).
    void place(float horigontal, float vertical, float zoom);

    void awake() override;
    void update() override;

private:
    void applyAll();
    void applyAngles();
    void applyZoom();
    float frameTime() const;

    float horigontal_ = 0.0f;
    float vertical_ = 30.0f;
    float zoom_ = 10.0f;
    float roll_ = 0.0f;
};

// The play scene's rig: "CameraRig" with its "Camera" child at `distance` behind the centre,
// free to turn all the way round, tilted between a low view and straight down.
StageCamera* buildStageCameraRig(engine::Node& parent, float distance = 60.0f);

}  // namespace Velorin::Kivuto
