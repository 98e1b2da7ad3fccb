#include "play/world_touch.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/world_picker.h"
#include "shell/template_holder.h"
#include "track/pin.h"

namespace Velorin::Kivuto {

void WorldTouch::gatherPoints() {
    points_.clear();
    engine::Node* parent = track.get();
    if (!parent)
        if (TemplateHolder* h = TemplateHolder::Instance()) parent = h->nodeParent.get();
    if (!parent) return;
    for (const auto& child : parent->children())
        if (Pin* pin = child->getComponent<Pin>(); pin && pin->isPoint()) points_.emplace_back(pin);
}

float WorldTouch::targetPixels() const {
    const engine::Canvas* c = canvas.get();
    return targetSize * (c ? c->scaleFactor() : 1.0f);
}

std::optional<glm::vec2> WorldTouch::leverOnScreen(const Pin& pin) const {
    const engine::Camera* cam = camera.get();
    const engine::Node* point = pin.node()->find("Point");
    if (!cam || !point || !point->activeInHierarchy()) return std::nullopt;
    const glm::vec3 s = cam->worldToScreen(point->position() + glm::vec3(0.0f, kLeverHeight, 0.0f));
    if (s.z <= 0.0f) return std::nullopt;  // behind the camera
    return glm::vec2(s.x, s.y);
}

float WorldTouch::reachOf(const Pin& pin) const {
    const engine::Camera* cam = camera.get();
    const engine::Node* point = pin.node()->find("Point");
    float reach = 0.5f * targetPixels();
    if (!cam || !point) return reach;
    // The picture's radius on the screen: its reach across the view at its distance.
    const glm::vec3 centre = point->position() + glm::vec3(0.0f, kLeverHeight, 0.0f);
    const glm::vec3 across = cam->node()->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 a = cam->worldToScreen(centre);
    const glm::vec3 b = cam->worldToScreen(centre + across * (kLeverRadius * point->lossyScale().x));
    if (a.z > 0.0f && b.z > 0.0f) reach = std::max(reach, 1.25f * glm::distance(glm::vec2(a), glm::vec2(b)));
    return reach;
}

Pin* WorldTouch::leverAt(glm::vec2 screen) {
    // A press on a lever's own picture always reaches it; the levers answer to their colliders.
    engine::WorldPicker* picker = world()->service<engine::WorldPicker>();
    engine::Node* hit = picker ? picker->raycast(screen, {.meshBounds = false}, camera.get()) : nullptr;
    if (hit && hit->name() == "PointCollider") {
        engine::Node* point = hit->parent();
        Pin* pin = point && point->parent() ? point->parent()->getComponent<Pin>() : nullptr;
        if (pin && pin->isPoint()) return pin;
    }
    if (points_.empty()) gatherPoints();
    // Otherwise the nearest lever whose target the press is in, measured against each
    // target's size so that a near lever's larger circle does not swallow a far one.
    Pin* best = nullptr;
    float bestShare = 1.0f;
    for (const auto& ref : points_) {
        Pin* pin = ref.get();
        if (!pin) continue;
        const auto at = leverOnScreen(*pin);
        if (!at) continue;
        const float share = glm::distance(*at, screen) / reachOf(*pin);
        if (share <= bestShare) {
            best = pin;
            bestShare = share;
        }
    }
    return best;
}

bool WorldTouch::press(glm::vec2 screen) {
    Pin* pin = leverAt(screen);
    if (!pin) return false;
    pin->changeSwitchState();
    return true;
}

}  // namespace Velorin::Kivuto
