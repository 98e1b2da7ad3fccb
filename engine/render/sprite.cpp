/*
 * Gives a picture's world size, zero without a region or positive pixelsPerUnit.
 */
#include "engine/render/sprite.h"

namespace engine {

glm::vec2 Sprite::worldSize() const {
    const AtlasRegion* r = region();
    if (!r || pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
    return glm::vec2(r->size()) / pixelsPerUnit;
}

}  // namespace engine
