// The small 3D stage on which the won train is shown: a turntable and an anchor
// ("StageTrainPoint") far from the scene's own view, and a camera that draws only the
// stage's layer into a picture that the result page shows ("TrainResult/Stage"). The
// picture is made once the program's renderer is there (never in a run without GL); the
// stage draws nothing while it is hidden.
//
//   MilesStage* stage = MilesStage::build(world.sceneRoot(), ui.stageImage);
//   stage->node()->setActive(true);
//   MilesStage::putOnStage(*model);   // the model's meshes join the stage's layer
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/raw_image.h"

namespace engine {
class RenderTarget;
}  // namespace engine

namespace Velorin::Kivuto {

class MilesStage : public engine::Component {
public:
    static constexpr std::uint32_t kLayer = 1u << 20;
    // Far below anything a scene shows, so its own cameras never see the stage.
    static constexpr glm::vec3 kPlace{0.0f, -2000.0f, 0.0f};
    static constexpr glm::ivec2 kPicture{720, 405};

    engine::Ref<engine::Camera> camera;
    engine::Node* trainPoint = nullptr;
    engine::Ref<engine::RawImage> image;

    // "StageForTrackMiles" under `parent`, hidden, showing in `image`.
    static MilesStage* build(engine::Node& parent, engine::RawImage* image);
    // Every mesh of the subtree drawn by the stage's camera only.
    static void putOnStage(engine::Node& subtree);

    void onEnable() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::RenderTarget> target_;
};

}  // namespace Velorin::Kivuto
