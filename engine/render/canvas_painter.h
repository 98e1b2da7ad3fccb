// Draws the world's canvases over the 3D picture.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Renderer;
class World;

class CanvasPainter {
public:
    explicit CanvasPainter(Renderer& renderer) : renderer_(renderer) {}
    void draw(World& world, glm::ivec2 screen);

private:
    Renderer& renderer_;
};

}  // namespace engine
