// Draws anti-aliased flat shapes into an RgbaImage from signed distances: what the
// interface pictures are made of (discs, rings, rounded boxes, strokes, polygons).
// Coordinates are pixels with the origin at the picture's centre and y up.
//
//   UiPainter p(160);                          // a 160 x 160 transparent picture
//   p.disc({0, 0}, 70, {60, 180, 80, 255});
//   p.polygon({{-20, -30}, {35, 0}, {-20, 30}}, white);
//   engine::RgbaImage img = p.take();
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto {

class UiPainter {
public:
    explicit UiPainter(int size) : UiPainter(size, size) {}
    UiPainter(int width, int height);

    // Negative inside; the shape covers a pixel by 0.5 - distance.
    using Sdf = std::function<float(glm::vec2)>;
    void fill(const Sdf& sdf, engine::Rgba8 colour);
    // A vertical blend from `bottom` to `top` inside the shape.
    void fillGradient(const Sdf& sdf, engine::Rgba8 top, engine::Rgba8 bottom);

    void disc(glm::vec2 c, float r, engine::Rgba8 colour);
    void ring(glm::vec2 c, float r, float width, engine::Rgba8 colour);
    void box(glm::vec2 c, glm::vec2 half, float radius, engine::Rgba8 colour);
    void stroke(glm::vec2 a, glm::vec2 b, float width, engine::Rgba8 colour);
    void polygon(const std::vector<glm::vec2>& points, engine::Rgba8 colour);
    // A round picture button: rim, face with a soft top light.
    void buttonFace(engine::Rgba8 face, float radius);

    // Later fills visit only the pixels of this box (picture coordinates): a shape known to
    // lie inside it draws the same, faster. Cleared: the whole picture.
    void setClip(glm::vec2 lo, glm::vec2 hi);
    void clearClip();

    static float sdDisc(glm::vec2 p, glm::vec2 c, float r);
    static float sdBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius);
    static float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width);
    static float sdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v);
    // A star of `points` tips between radii `inner` and `outer`, the first tip up.
    static std::vector<glm::vec2> starPoints(glm::vec2 c, int points, float outer, float inner, float turn = 0.0f);

    engine::RgbaImage take() { return std::move(image_); }
    const engine::RgbaImage& image() const { return image_; }

private:
    void blend(int x, int y, engine::Rgba8 c, float coverage);
    // Fills a shape that lies inside lo..hi (picture coordinates) visiting only the pixels
    // it can touch there.
    void fillWithin(glm::vec2 lo, glm::vec2 hi, const Sdf& sdf, engine::Rgba8 colour);
    void fillArea(glm::ivec4 area, const Sdf& sdf, engine::Rgba8 top, engine::Rgba8 bottom);
    engine::RgbaImage image_;
    glm::ivec4 clip_{0, 0, 0, 0};  // pixel columns x0..x1 and rows y0..y1 (exclusive ends)
    bool clipped_ = false;
};

engine::Rgba8 shade(engine::Rgba8 c, float factor);  // darker below 1, lighter above

}  // namespace Velorin::Kivuto
