/*
 * Turns a script target into a screen position by trying its cases in a fixed order: a canvas
 * point, then a named node under a canvas, then a node seen through a camera. The display's
 * current pixel size is handed to the canvas or camera before it is asked for a position. An empty
 * result means the node is missing or inactive, or no camera can show it.
 */
#include "engine/app/script_targets.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<glm::vec2> ScriptTargets::place(const ScriptTarget& target) const {
    const glm::vec2 screen(display_.pixelSize());
    if (target.canvasPoint) {
        if (auto* canvas = world_.findFirst<engine::Canvas>()) {
            canvas->setScreenSize(screen);
            return canvas->canvasToScreen(*target.canvasPoint);
        }
        // Both axes scale by height: at 1500 pixels high, (100, -50) lands 200 right of the centre
        // and 100 below it.
        return screen * 0.5f + *target.canvasPoint * (screen.y / kReferenceHeight);
    }

    engine::Node* node = nullptr;
    // The scene root is searched first, so it wins when both roots hold the path.
    for (engine::Node* root : {&world_.sceneRoot(), &world_.persistentRoot()})
        if (!node) node = root->find(target.nodePath);
    if (!node || !node->activeInHierarchy()) return std::nullopt;

    if (auto* rt = node->getComponent<engine::RectTransform>()) {
        if (auto* canvas = rt->canvas()) {
            canvas->setScreenSize(screen);
            return rt->computeScreenRect().center();
        }
    }
    auto* camera = world_.findFirst<engine::Camera>();
    if (!camera) return std::nullopt;
    camera->setScreenSize(int(screen.x), int(screen.y));
    // The camera's screen pixels are the ones the event system picks with: Input's frame.
    const glm::vec3 p = camera->worldToScreen(node->position());
    if (p.z <= 0.0f) return std::nullopt;  // behind the camera
    return glm::vec2(p.x, p.y);
}

}  // namespace engine
