// Draws world sprites for one camera: by sorting order, then far to near, as textured
// quads batched by atlas page, with tint, brightness and the pixel-wide glow outline.
#pragma once
#include <vector>

namespace engine {

class Camera;
class Node;
class Renderer;
class Sprite;

struct SpriteItem {
    const Sprite* sprite;
    const Node* node;
};

class SpritePainter {
public:
    explicit SpritePainter(Renderer& renderer) : renderer_(renderer) {}
    // Returns how many sprites were drawn.
    int draw(const Camera& camera, const std::vector<SpriteItem>& items);

private:
    Renderer& renderer_;
    std::vector<const SpriteItem*> spriteOrder_;  // reused from frame to frame
};

}  // namespace engine
