// Draws the world's canvases (engine/ui) over the 3D picture: images (plain, nine-sliced,
// filled), texts, pictures of render targets (RawImage), opacity groups and clipping masks,
// in tree order, canvases by their sorting order. A control's state tints the graphics on
// its node.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/gl.h"
#include "engine/render/quad_batch.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Image;
class Node;
class RawImage;
class Renderer;
class Text;
class World;

class CanvasPainter {
public:
    explicit CanvasPainter(Renderer& renderer) : renderer_(renderer) {}
    void draw(World& world, glm::ivec2 screen);

private:
    void findCanvases(Node& node);
    void paint(Node& node, const Canvas& canvas, bool isRoot, Rect clip, bool clipped);
    void drawImage(const Image& image, const glm::vec4& tint);
    void drawText(const Text& text, const glm::vec4& tint);
    void drawRawImage(const RawImage& image, const glm::vec4& tint);
    void setClip(const Rect& clip, bool clipped);

    Renderer& renderer_;
    glm::ivec2 screen_{1};
    std::vector<Canvas*> canvases_;
    std::vector<GlyphQuad> glyphs_;
    bool clipOn_ = false;
    Rect clip_;
};

}  // namespace engine
