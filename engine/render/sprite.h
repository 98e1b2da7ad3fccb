// A picture from a texture atlas drawn in the world, in its node's local x-y plane (facing
// -z, towards a camera that looks along +z), sized by pixelsPerUnit.
//
//   auto* s = node->addComponent<engine::Sprite>(atlas, "Type12_01");
//   s->color.a = 0.0f;                 // hidden
//   s->brightness = 5; s->outlineWidth = 1;   // the glow-outline pair, tweened back to 1 / 0
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture_atlas.h"

namespace engine {

class Sprite : public Component {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const TextureAtlas> a, std::string name) : atlas(std::move(a)), spriteName(std::move(name)) {}

    std::shared_ptr<const TextureAtlas> atlas;
    std::string spriteName;
    glm::vec4 color{1.0f};          // tint; alpha fades the whole sprite
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};    // 0,0 bottom-left of the picture
    bool flipX = false;
    bool flipY = false;
    // Glow-outline effect: brightness multiplies colour (1 = normal); an outline of this
    // many screen pixels is drawn around the picture's opaque shape (0 = none).
    float brightness = 1.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{1.0f};
    int sortingOrder = 0;           // drawn after lower orders; then far to near
    std::uint32_t layer = 1;        // matched against Camera::cullingMask
    bool visible = true;

    const AtlasRegion* region() const { return atlas ? atlas->find(spriteName) : nullptr; }
    // Size in world units of the picture at scale 1.
    glm::vec2 worldSize() const;
};

}  // namespace engine
