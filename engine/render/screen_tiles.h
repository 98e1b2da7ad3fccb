// Which parts of the screen a pass needs, on a grid of small square tiles. Passes that
// can only change a pixel near something (anti-aliasing near edges, the shadow lookup
// where a shadow may fall) mark the screen boxes of those things and run on the marked
// tiles alone. Rectangles are in window pixels, origin bottom left: x0, y0 inclusive,
// x1, y1 exclusive.
//
//   ScreenTiles t;
//   t.reset(screen);
//   t.mark(screenBox(viewProj, viewport, corners, 8, 2));
//   for (const glm::ivec4& r : t.rects()) draw r;
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The pixels that points seen through viewProj cover in the viewport (x, y, width,
// height), grown by margin pixels and clipped to it; the points stand for the convex body
// they span (at most 32), which may reach behind the eye.
glm::ivec4 screenBox(const glm::mat4& viewProj, const glm::ivec4& viewport, const glm::vec3* points, int count,
                     int margin);
// The same for a world box (centre, half extents).
glm::ivec4 screenBox(const glm::mat4& viewProj, const glm::ivec4& viewport, const glm::vec3& centre,
                     const glm::vec3& halfExtent, int margin);

class ScreenTiles {
public:
    static constexpr int kTileSize = 16;

    // All unmarked, for a screen of this size.
    void reset(glm::ivec2 screen);
    void markAll();
    void mark(const glm::ivec4& rect);
    // Whether any, or every, tile under the rectangle is marked (an empty one: false, true).
    bool any(const glm::ivec4& rect) const;
    bool all(const glm::ivec4& rect) const;
    // How many tiles the rectangle spans.
    int tilesIn(const glm::ivec4& rect) const;
    int marked() const { return marked_; }
    int tiles() const { return grid_.x * grid_.y; }
    // The marked tiles as rectangles that do not overlap, clipped to the screen: runs of a
    // row, each merged with the same run of the rows below it. Valid until the next change.
    const std::vector<glm::ivec4>& rects();

private:
    glm::ivec4 tileSpan(const glm::ivec4& rect) const;  // tile columns and rows, end exclusive

    glm::ivec2 screen_{0}, grid_{0};
    std::vector<std::uint8_t> tiles_;
    int marked_ = 0;
    bool rectsValid_ = false;
    std::vector<glm::ivec4> rects_;
    std::vector<int> open_;  // per column: the rect a run starting there extends, or -1
};

}  // namespace engine
