/*
 * Finds what a ray hits by walking node trees and testing boxes in each node's local space.
 * visit() tries a component as a collider, then by its mesh bounds, then as a sprite, keeping the
 * nearest hit in best and, when given a list, adding each hit to it. The raycast() overloads
 * return only the nearest, while raycastAll() sorts the list.
 */
#include "engine/render/picker.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {
// The w of 1 applies the node's translation to the origin, and the w of 0 keeps it out of the
// direction. Under a node scaled by 2, a unit direction becomes 0.5 long, so a face 3 local units
// away is met at 6, its world distance.
std::optional<float> hitLocalBox(const Node& node, const Ray& ray, const glm::vec3& mn, const glm::vec3& mx) {
    const glm::mat4 inv = node.worldToLocal();
    // Direction left unnormalised so the parameter stays a world distance.
    const Ray local{glm::vec3(inv * glm::vec4(ray.origin, 1.0f)), glm::vec3(inv * glm::vec4(ray.direction, 0.0f))};
    return intersectBox(local, mn, mx);
}
}  // namespace

void Picker::visit(Node& node, const Ray& ray, const PickOptions& options, std::vector<RaycastHit>* all,
                   std::optional<RaycastHit>& best) const {
    // Returning here skips the children too, so an inactive node hides its whole subtree.
    if (!node.activeSelf()) return;
    for (const auto& c : node.components()) {
        if (!c->enabled() || c->destroyPending()) continue;
        std::optional<float> t;
        if (options.colliders)
            if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
                // abs keeps the box's minimum below its maximum when a size component is negative.
                const glm::vec3 h = glm::abs(box->size) * 0.5f;
                t = hitLocalBox(node, ray, box->center - h, box->center + h);
            }
        if (!t && options.meshBounds)
            if (auto* mr = dynamic_cast<MeshRenderer*>(c.get()); mr && mr->mesh && !mr->mesh->vertices.empty()) {
                const Bounds& b = mr->mesh->cachedBounds();
                t = hitLocalBox(node, ray, b.min, b.max);
            }
        if (!t && options.sprites)
            if (auto* sp = dynamic_cast<Sprite*>(c.get())) {
                const glm::vec2 s = sp->worldSize();
                if (s.x > 0 && s.y > 0) {
                    // The pivot is a fraction of the size: pivot (0.5, 0) and size (2, 4) span
                    // (-1, 0) to (1, 4). The small depth on either side of z = 0 gives the flat
                    // sprite a box to hit.
                    const glm::vec2 lo = -sp->pivot * s;
                    t = hitLocalBox(node, ray, {lo, -1e-3f}, {lo + s, 1e-3f});
                }
            }
        if (!t || *t > options.maxDistance) continue;
        RaycastHit h{&node, c.get(), ray.at(*t), *t};
        if (all) all->push_back(h);
        // The strict comparison keeps the first of two equally distant hits, so a parent wins over
        // its children and the persistent tree over the scene.
        if (!best || h.distance < best->distance) best = h;
    }
    for (const auto& ch : node.children()) visit(*ch, ray, options, all, best);
}

std::optional<RaycastHit> Picker::raycast(World& world, const Ray& ray, const PickOptions& options) const {
    std::optional<RaycastHit> best;
    visit(world.persistentRoot(), ray, options, nullptr, best);
    visit(world.sceneRoot(), ray, options, nullptr, best);
    return best;
}

std::optional<RaycastHit> Picker::raycast(Node& root, const Ray& ray, const PickOptions& options) const {
    std::optional<RaycastHit> best;
    visit(root, ray, options, nullptr, best);
    return best;
}

void Picker::raycastAll(World& world, const Ray& ray, std::vector<RaycastHit>& out, const PickOptions& options) const {
    out.clear();
    std::optional<RaycastHit> best;
    visit(world.persistentRoot(), ray, options, &out, best);
    visit(world.sceneRoot(), ray, options, &out, best);
    // A stable sort leaves equally distant hits in visiting order, so the first entry is the hit
    // raycast() would return.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace engine
