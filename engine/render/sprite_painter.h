// Draws world sprites and particle emitters for one camera: by sorting order, then far to
// near, as textured quads batched by atlas page, with tint, brightness and the pixel-wide
// glow outline (sprites) or camera-facing quads (particles).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;
class Node;
class ParticleEmitter;
class Renderer;
class ScreenTiles;
class Sprite;

// One of the two is set.
struct SpriteItem {
    const Sprite* sprite;
    const Node* node;
    const ParticleEmitter* emitter = nullptr;
    int sortingOrder() const;
    std::uint32_t layer() const;
};

class SpritePainter {
public:
    explicit SpritePainter(Renderer& renderer) : renderer_(renderer) {}
    // Returns how many sprites were drawn.
    int draw(const Camera& camera, const std::vector<SpriteItem>& items);
    // The next draw marks the pixels its quads cover (in the camera's viewport) there; none
    // marks nothing.
    void markInto(ScreenTiles* tiles, const glm::ivec4& viewport) {
        marks_ = tiles;
        viewport_ = viewport;
    }

private:
    void drawParticles(const Camera& camera, const ParticleEmitter& emitter);

    void mark(const glm::vec3 corners[4]) const;

    Renderer& renderer_;
    ScreenTiles* marks_ = nullptr;
    glm::ivec4 viewport_{0};
    glm::mat4 viewProj_{1.0f};
    std::vector<const SpriteItem*> spriteOrder_;  // reused from frame to frame
};

}  // namespace engine
