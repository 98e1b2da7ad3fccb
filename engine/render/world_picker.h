// The one way from a screen point into the 3D world: a picking ray from a camera (the one
// given, the one set, else the first active screen camera of highest depth), and the nearest
// box collider or mesh bounds under it. The event system asks it for the node that gets the
// pointer events; game code asks the same picker, a service of the World, with its own
// options.
//
//   engine::WorldPicker picker(world);
//   eventSystem.addWorldRaycaster(&picker);
//   world.provide(&picker);
//   Node* hit = world.service<WorldPicker>()->raycast(screen, {.meshBounds = false}, camera);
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
    // The same with other options, from a given camera (none: as above).
    Node* raycast(glm::vec2 screenPosition, const PickOptions& options, Camera* camera = nullptr);
    // Every hit along the ray, nearest first.
    void raycastAll(glm::vec2 screenPosition, const PickOptions& options, Camera* camera,
                    std::vector<RaycastHit>& hits);
    Camera* activeCamera() const;

private:
    World& world_;
    Ref<Camera> camera_;
    PickOptions options_;
    Picker picker_;
    mutable std::vector<Camera*> cameras_;  // reused: hover queries run every frame
};

}  // namespace engine
