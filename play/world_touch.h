// What a child's touch on the railway does. A press on or near a point's lever flips the
// point: each lever answers within a circle around it on the screen as wide as the
// accelerator button, or a quarter wider than the lever's picture when the camera is close,
// and a press nearer one lever than another goes to the nearer. The interface hands it
// every press on the railway.
//
//   auto* touch = node->addComponent<WorldTouch>();
//   touch->camera = stageCamera->cam;  touch->canvas = layout.canvas;
//   touch->targetSize = layout.accel's size;   // canvas units
//   touch->press(screenPoint);                  // true: a lever took it
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Velorin::Kivuto {

class Pin;

class WorldTouch : public engine::Component {
public:
    static constexpr float kLeverHeight = 0.6f;  // the lever's middle above its node
    static constexpr float kLeverRadius = 1.3f;  // its picture's reach, in its node's units

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;    // none: targetSize counts in pixels
    engine::Ref<engine::Node> track;       // the pins; none: the scene's track parent
    float targetSize = 184.0f;             // the accelerator's side, canvas units

    // A press on the railway at a screen point (pixels, origin bottom-left); true when it
    // flipped (or asked to flip) a point.
    bool press(glm::vec2 screen);

    // The point whose lever a press at this screen point reaches, or none.
    Pin* leverAt(glm::vec2 screen);
    // The accelerator's size on the screen, pixels: the least a lever's target spans.
    float targetPixels() const;
    // How far from its lever (pixels) a press reaches that point.
    float reachOf(const Pin& pin) const;
    // Where a point's lever shows on the screen (pixels); none when it is not in view.
    std::optional<glm::vec2> leverOnScreen(const Pin& pin) const;

private:
    void gatherPoints();

    std::vector<engine::Ref<Pin>> points_;
};

}  // namespace Velorin::Kivuto
