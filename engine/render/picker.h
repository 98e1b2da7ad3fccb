// Picking rays against box colliders, mesh bounds and sprites of active nodes.
//
//   engine::Picker picker;
//   auto hit = picker.raycast(world, camera->screenPointToRay(pointer));
//   if (hit && hit->node->name() == "Body2") ...
//
// Boxes are tested in their node's frame, so rotated and scaled nodes pick exactly.
#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/ray.h"

namespace engine {

class Node;
class World;
class Component;

struct RaycastHit {
    Node* node = nullptr;            // the node that carries what was hit
    Component* component = nullptr;  // BoxCollider, MeshRenderer or Sprite
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

struct PickOptions {
    bool colliders = true;
    bool meshBounds = true;
    bool sprites = false;
    float maxDistance = std::numeric_limits<float>::infinity();
};

class Picker {
public:
    // Nearest hit in the world (persistent root, then scene).
    std::optional<RaycastHit> raycast(World& world, const Ray& ray, const PickOptions& options = {}) const;
    // Nearest hit under one subtree (the root included).
    std::optional<RaycastHit> raycast(Node& root, const Ray& ray, const PickOptions& options = {}) const;
    // Every hit, nearest first.
    void raycastAll(World& world, const Ray& ray, std::vector<RaycastHit>& out, const PickOptions& options = {}) const;

private:
    void visit(Node& node, const Ray& ray, const PickOptions& options, std::vector<RaycastHit>* all,
               std::optional<RaycastHit>& best) const;
};

}  // namespace engine
