/*
 * Moves a control to the canvas point the host computes for a world position, or leaves it
 * untouched without host or rect.
 */
#include "composition/editor_button_placement.h"

#include "composition/train_editor_host.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {

void placeOverWorldPoint(TrainEditorHost* host, engine::RectTransform* rect, const glm::vec3& worldPosition) {
    if (!host || !rect) return;
    rect->setLocalPosition(host->GetCanvasPosition(worldPosition));
    rect->scale = glm::vec3(1.0f);
}

}  // namespace Velorin::Kivuto
