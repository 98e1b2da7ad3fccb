/*
 * Builds a hidden turntable with its own camera and shows that camera's picture in a UI image.
 * build only wires the parts together; the render target is made in onEnable, the first time the
 * stage is shown with a ready renderer. From then on the component and the image share the target,
 * while the camera has only a plain pointer to it.
 */
#include "miles/miles_stage.h"

#include "content/models/mesh_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raw_image.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Velorin::Kivuto {

MilesStage* MilesStage::build(engine::Node& parent, engine::RawImage* image) {
    engine::Node* root = parent.addChild("StageForTrackMiles");
    // Switched off before the component is added, so that onEnable runs only after image and
    // camera are set.
    root->setActive(false);
    root->setPosition(kPlace);
    auto* stage = root->addComponent<MilesStage>();
    stage->image = image;

    // The train stands on a low turntable where the model is placed, 2.5 in front of the
    // anchor with its wheels 0.6 below it.
    engine::Node* point = root->addChild("StageTrainPoint");
    stage->trainPoint = point;
    engine::Node* table = point->addChild("Turntable");
    table->setLocalPosition({0.0f, -0.6f, -2.5f});
    MeshBuilder b;
    b.cylinder(translate({0, -0.2f, 0}), 3.4f, 0.2f, 24, {0.96f, 0.86f, 0.62f, 1.0f});
    b.cylinder(translate({0, -0.5f, 0}), 3.6f, 0.3f, 24, {0.78f, 0.5f, 0.32f, 1.0f});
    table->addComponent<engine::MeshRenderer>(b.finish());

    engine::Node* cam = root->addChild("StageCamera");
    cam->setLocalPosition({0.0f, 3.4f, -17.0f});
    // The camera's position is relative to the stage, but the point it looks at is given in world
    // space, hence kPlace is added. It aims 0.7 above the anchor, at the depth of the turntable.
    cam->lookAt(kPlace + glm::vec3(0.0f, 0.7f, -2.5f));
    auto* camera = cam->addComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->clearColor = {0.0f, 0.0f, 0.0f, 0.0f};  // the result page shows through
    camera->cullingMask = kLayer;
    camera->setEnabled(false);  // until it has its picture to draw into
    stage->camera = camera;
    // Covers only what hangs under the anchor by now, the turntable; a model added later needs its
    // own putOnStage call.
    putOnStage(*point);
    return stage;
}

void MilesStage::putOnStage(engine::Node& subtree) {
    std::vector<engine::MeshRenderer*> meshes;
    subtree.getComponentsInChildren(meshes, true);
    for (auto* m : meshes) m->layer = kLayer;
    std::vector<engine::Sprite*> sprites;
    subtree.getComponentsInChildren(sprites, true);
    for (auto* s : sprites) s->layer = kLayer;
}

void MilesStage::onEnable() {
    if (!target_) {
        auto* renderer = world() ? world()->service<engine::Renderer>() : nullptr;
        // Leaving early keeps the camera off and target_ empty, so the next time the stage is
        // shown it tries again. The same holds when create fails, because target_ is filled only
        // after it succeeds.
        if (!renderer || !renderer->ready()) return;
        auto target = std::make_shared<engine::RenderTarget>();
        if (!target->create(kPicture.x, kPicture.y)) return;
        target_ = std::move(target);
    }
    if (auto* c = camera.get()) {
        c->target = target_.get();
        c->setEnabled(true);
    }
    if (auto* i = image.get()) i->texture = target_;
}

void MilesStage::onDestroy() {
    // The camera's pointer does not keep the target alive, so it has to be cleared before this
    // component lets its share go.
    if (auto* c = camera.get()) c->target = nullptr;
    if (auto* i = image.get()) i->texture.reset();
}

}  // namespace Velorin::Kivuto
