// What a child's touch on the railway does. A press on or near a point's lever flips the
// point: each lever answers within a circle around it on the screen as wide as the
// accelerator button, or a quarter wider than the lever's picture when the camera is close,
// and a press nearer one lever than another goes to the nearer. A tap anywhere else (a short
// press that neither dragged nor held) gets an answer from what it touched: a train sounds
// its horn or whistle and its cars bounce; houses, trees, the windmills, the Ferris wheel,
// water, blocks, farms and landmarks move and sound each in their way; a level crossing
// lowers its barriers and rings; the grass pops. The interface hands it every press and
// release on the railway.
//
//   auto* touch = node->addComponent<WorldTouch>();
//   touch->camera = stageCamera->cam;  touch->canvas = layout.canvas;
//   touch->targetSize = layout.accel's size;   // canvas units
//   touch->press(screenPoint);                  // true: a lever took it
//   touch->release(screenPoint, dragged);       // a tap: the touched thing answers
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/picker.h"
#include "engine/ui/canvas.h"

namespace Velorin::Kivuto {

class IndependentSight;
class Pin;
class Train;

class WorldTouch : public engine::Component {
public:
    static constexpr float kLeverHeight = 0.6f;  // the lever's middle above its node
    static constexpr float kLeverRadius = 1.3f;  // its picture's reach, in its node's units
    static constexpr float kTapSeconds = 0.6f;   // a press held longer is no tap
    static constexpr float kTapSlop = 24.0f;     // pixels a tap may wander

    // What a tap reached, for the sounds and tests.
    enum class Answer { NONE, TRAIN, SIGHT, CROSSING, GRASS };

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Canvas> canvas;    // none: targetSize counts in pixels
    engine::Ref<engine::Node> track;       // the pins; none: the scene's track parent
    float targetSize = 184.0f;             // the accelerator's side, canvas units

    // A press on the railway at a screen point (pixels, origin bottom-left); true when it
    // flipped (or asked to flip) a point.
    bool press(glm::vec2 screen);
    // The press ends there; dragged: the camera moved or zoomed with it. A tap makes what it
    // touched answer.
    void release(glm::vec2 screen, bool dragged);
    // The answer of whatever a tap at this screen point touches.
    Answer answer(glm::vec2 screen);

    // The point whose lever a press at this screen point reaches, or none.
    Pin* leverAt(glm::vec2 screen);
    // The accelerator's size on the screen, pixels: the least a lever's target spans.
    float targetPixels() const;
    // How far from its lever (pixels) a press reaches that point.
    float reachOf(const Pin& pin) const;
    // Where a point's lever shows on the screen (pixels); none when it is not in view.
    std::optional<glm::vec2> leverOnScreen(const Pin& pin) const;

    // The clip a train sounds when tapped, by the look of its front car.
    static const char* hornOf(const Train& train);
    // The clip and the motion a scenery body answers with, by its catalogue id.
    static const char* sightClip(const std::string& sightId);

private:
    void gatherPoints();
    void play(const char* clip);
    void answerTrain(Train& train, int body);
    void answerSight(IndependentSight& sight);

    std::vector<engine::Ref<Pin>> points_;
    std::vector<engine::RaycastHit> hits_;
    glm::vec2 pressAt_{0.0f};
    double pressTime_ = -1.0;
    bool leverTook_ = false;
};

}  // namespace Velorin::Kivuto
