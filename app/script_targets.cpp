/*
 * Turns a script step's target, a canvas point or a node path, into a screen position for input.
 */
#include "app/script_targets.h"

#include "engine/render/camera.h"

namespace app {

std::optional<glm::vec2> ScriptTargets::place(const ScriptTarget& target) const {
    const glm::vec2 screen(display_.pixelSize());
    // Scales by height alone: on a screen twice kReferenceHeight high, (100, 50) becomes (200,
    // 100).
    if (target.canvasPoint) return *target.canvasPoint * (screen.y / kReferenceHeight);

    engine::Node* node = nullptr;
    // The scene is searched first, so it wins when both roots hold the path.
    for (engine::Node* root : {&world_.sceneRoot(), &world_.persistentRoot()})
        if (!node) node = root->find(target.nodePath);
    if (!node || !node->activeInHierarchy()) return std::nullopt;
    auto* camera = world_.findFirst<engine::Camera>();
    if (!camera) return std::nullopt;
    camera->setScreenSize(int(screen.x), int(screen.y));
    const glm::vec3 p = camera->worldToScreen(node->position());
    if (p.z <= 0.0f) return std::nullopt;  // behind the camera
    // The camera counts y from the top; Input from the bottom.
    return glm::vec2(p.x, screen.y - p.y);
}

}  // namespace app
