// The event system's way into the 3D world: a screen point becomes a picking ray from a
// camera (the one set, else the first active screen camera of highest depth), and the
// nearest box collider or mesh bounds under it is the node that gets the pointer events.
//
//   engine::WorldPicker picker(world);
//   eventSystem.setWorldRaycaster(&picker);
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/picker.h"
#include "engine/ui/world_raycaster.h"

namespace engine {

class World;

class WorldPicker : public WorldRaycaster {
public:
    explicit WorldPicker(World& world) : world_(world) {}
    void setCamera(Camera* camera) { camera_ = camera; }
    PickOptions& options() { return options_; }

    Node* raycast(glm::vec2 screenPosition) override;
    // The full hit (point, distance) for the same query.
    std::optional<RaycastHit> hit(glm::vec2 screenPosition);
    Camera* activeCamera() const;

private:
    World& world_;
    Ref<Camera> camera_;
    PickOptions options_;
    Picker picker_;
    mutable std::vector<Camera*> cameras_;  // reused: hover queries run every frame
};

}  // namespace engine
