/*
 * Turns a screen point into a ray from a camera and passes it to the picker with the world and the
 * options. The camera is resolved again on each query, so a change of depth or active state counts
 * at once. Without a camera a query yields no hit.
 */
#include "engine/render/world_picker.h"

#include "engine/core/world.h"

namespace engine {

Camera* WorldPicker::activeCamera() const {
    // A camera that was set wins outright, without the checks on active state and target made
    // below.
    if (Camera* c = camera_.get()) return c;
    Camera* best = nullptr;
    cameras_.clear();
    world_.persistentRoot().getComponentsInChildren(cameras_);
    world_.sceneRoot().getComponentsInChildren(cameras_);
    // The comparison is strict, so among equal depths the first one collected stays, and the
    // persistent root is collected before the scene.
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !c->target && (!best || c->depth > best->depth)) best = c;
    return best;
}

std::optional<RaycastHit> WorldPicker::hit(glm::vec2 screenPosition) {
    Camera* cam = activeCamera();
    if (!cam) return std::nullopt;
    return picker_.raycast(world_, cam->screenPointToRay(screenPosition), options_);
}

Node* WorldPicker::raycast(glm::vec2 screenPosition) {
    auto h = hit(screenPosition);
    return h ? h->node : nullptr;
}

Node* WorldPicker::raycast(glm::vec2 screenPosition, const PickOptions& options, Camera* camera) {
    Camera* cam = camera ? camera : activeCamera();
    if (!cam) return nullptr;
    auto h = picker_.raycast(world_, cam->screenPointToRay(screenPosition), options);
    return h ? h->node : nullptr;
}

void WorldPicker::raycastAll(glm::vec2 screenPosition, const PickOptions& options, Camera* camera,
                             std::vector<RaycastHit>& hits) {
    hits.clear();
    Camera* cam = camera ? camera : activeCamera();
    if (cam) picker_.raycastAll(world_, cam->screenPointToRay(screenPosition), hits, options);
}

}  // namespace engine
