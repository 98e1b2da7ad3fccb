/*
 * Sets up a scene of its own around the miles screen and acts as its host. The constructor makes
 * the camera, light and canvas, then calls buildMilesScreen with itself as the host, and the
 * trains reported through trainUnlocked are collected in a list to read back.
 */
#include "miles/miles_preview.h"

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "miles/mile_controller.h"
#include "miles/miles_screen.h"
#include "services/ad_spaces.h"

namespace Velorin::Kivuto {
namespace {

// A film that is always loaded and closes, paid for, as soon as it is shown.
struct ReadyFilm : engine::Component, Helper::Ads::RewardVideoSpace {
    bool IsLoaded() const override { return true; }
    void Request() override { ResetFlag(); }
    // Paid and closed are both set within this call, so a caller that polls the flags sees the
    // finished film at once.
    void Show() override {
        IsRewarded = true;
        OnClosed = true;
    }
};

}  // namespace

MilesPreview::MilesPreview(engine::World& world, std::shared_ptr<const engine::TextureAtlas> atlas,
                           std::string atlasName, glm::ivec2 screen, Options options)
    : atlas_(std::move(atlas)), atlasName_(std::move(atlasName)) {
    if (options.offerVideo) world.persistentRoot().addChild(MileController::kRewardManagerName)->addComponent<ReadyFilm>();
    engine::Node& root = world.sceneRoot();
    engine::Node* eye = root.addChild("Main Camera");
    eye->setPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->addComponent<engine::Camera>();
    camera->clearColor = {0.80f, 0.91f, 0.98f, 1.0f};
    camera->setScreenSize(screen.x, screen.y);
    engine::Node* sun = root.addChild("Light");
    sun->setEulerAngles({35.0f, 30.0f, 0.0f});
    sun->addComponent<engine::Light>()->shadows = false;

    engine::Node* canvasNode = root.addChild("Canvas");
    canvas_ = canvasNode->addComponent<engine::Canvas>();
    canvas_->setScreenSize(glm::vec2(screen));
    // The builder asks the host for its atlas name during this call, so atlasName_ has to be set
    // by then. The controller keeps the host's address, so the preview must stay where it is while
    // the screen lives.
    mile_ = buildMilesScreen(*canvasNode, world, *this);
}

}  // namespace Velorin::Kivuto
