/*
 * Assembles the loading scene under a given root and registers that builder by scene name. The
 * canvas comes first because the burst pool, the cover and the controller's canvasRect all hang on
 * it; the controller comes last and is handed the finished pieces.
 */
#include "creation/loading_scene.h"

#include "content/ui/play_interface_art.h"
#include "content/ui/scene_chrome.h"
#include "creation/loading_controller.h"
#include "engine/app/app_registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/scene_names.h"
#include "shell/transition.h"

namespace Velorin::Kivuto {

LoadingController* buildLoadingScene(engine::World& world, engine::Node& root) {
    // The bursts' star and sparks are the play interface's pictures.
    if (auto* renderer = world.service<engine::Renderer>()) registerPlayInterfaceArt(renderer->textures());
    engine::Node* cam = root.addChild("Main Camera");
    auto* camera = cam->addComponent<engine::Camera>();

    engine::Node* canvas = root.addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    TapEffects* taps = buildTapEffectPool(*canvas);
    const CoverLayout cover = buildCoverLayout(*canvas);

    auto* controller = root.addChild("LoadingController")->addComponent<LoadingController>();
    // start plays the cover through transition, and update skips the bursts while tapEffects or
    // canvasRect is null, so they are set here, while the scene is being built.
    controller->transition = Transition::attach(cover);
    controller->canvasRect = engine::RectTransform::of(canvas);
    controller->mainCamera = camera;
    controller->tapEffects = taps;
    return controller;
}

void registerLoadingScene(engine::AppRegistry& registry) {
    registry.addScene(SceneName::Loading, [](engine::World& w, engine::Node& root) { buildLoadingScene(w, root); });
}

}  // namespace Velorin::Kivuto
