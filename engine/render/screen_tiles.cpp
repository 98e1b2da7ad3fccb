/*
 * Projects boxes and point sets to the pixel rectangles they may cover, and records such
 * rectangles in a coarse grid of screen tiles. Rectangles are (left, low row, right, high row)
 * with exclusive ends. reset sizes the grid and comes before marking; mark and markAll then set
 * tiles, and any, all and tilesIn query them through the same tileSpan rounding. rects merges the
 * marked tiles into few pixel rectangles and caches them until a tile changes.
 */
#include "engine/render/screen_tiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec4 screenBox(const glm::mat4& viewProj, const glm::ivec4& viewport, const glm::vec3* points, int count,
                     int margin) {
    // Points just in front of the eye: what lies behind it is cut off there, where the
    // picture runs off the screen's edge.
    constexpr float kEye = 1e-4f;
    const glm::ivec4 whole{viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w};
    // Starts inside out, so the first point sets both corners. If no point is added it stays that
    // way, which the test on hi and lo below reads as nothing in view.
    glm::vec2 lo(1e30f), hi(-1e30f);
    auto add = [&](const glm::vec4& c) {
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    constexpr int kMaxPoints = 32;
    glm::vec4 clip[kMaxPoints];
    // Points past the 32nd do not count towards the box, so a caller passes at most that many.
    count = std::min(count, kMaxPoints);
    bool behind = false;
    for (int i = 0; i < count; ++i) {
        clip[i] = viewProj * glm::vec4(points[i], 1.0f);
        if (clip[i].w > kEye)
            add(clip[i]);
        else
            behind = true;
    }
    // The points span a convex body; where it crosses the eye's plane lies on a line
    // between two of them, one on each side.
    if (behind)
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const float a = clip[i].w, b = clip[j].w;
                // Pairs on the same side do not cross the plane. Skipping them also keeps b - a
                // from being zero in the division.
                if ((a > kEye) == (b > kEye)) continue;
                // Interpolates to the place where w equals kEye: with a = 2 and b = -1 that is
                // about two thirds of the way from i to j. Dividing by so small a w throws the
                // point far out in the direction the body leaves the screen.
                add(clip[i] + (clip[j] - clip[i]) * ((kEye - a) / (b - a)));
            }
    if (hi.x < lo.x) return {whole.x, whole.y, whole.x, whole.y};
    const glm::vec2 origin(viewport.x, viewport.y), size(viewport.z, viewport.w);
    // Clamped in floating point first (a point near the eye's plane lands far away), just
    // past the margin, so what lies wholly beyond an edge stays beyond it.
    const glm::vec2 far(static_cast<float>(margin + 2));
    // Converting a float beyond int's range is undefined, so the clamp comes before the casts. For
    // a viewport from 0 to 100 and margin 2, a box far to the right clamps to 104, and less the
    // margin starts at 102, still outside.
    const glm::vec2 a = glm::clamp(origin + (lo * 0.5f + 0.5f) * size, origin - far, origin + size + far);
    const glm::vec2 b = glm::clamp(origin + (hi * 0.5f + 0.5f) * size, origin - far, origin + size + far);
    // Low edges round down and high edges round up, so a partly covered pixel stays in the box.
    const glm::ivec4 r{static_cast<int>(std::floor(a.x)) - margin, static_cast<int>(std::floor(a.y)) - margin,
                       static_cast<int>(std::ceil(b.x)) + margin, static_cast<int>(std::ceil(b.y)) + margin};
    if (r.z <= whole.x || r.w <= whole.y || r.x >= whole.z || r.y >= whole.w) return {whole.x, whole.y, whole.x, whole.y};
    return glm::clamp(r, glm::ivec4(whole.x, whole.y, whole.x, whole.y), glm::ivec4(whole.z, whole.w, whole.z, whole.w));
}

glm::ivec4 screenBox(const glm::mat4& viewProj, const glm::ivec4& viewport, const glm::vec3& c, const glm::vec3& e,
                     int margin) {
    glm::vec3 corners[8];
    // The three bits of i choose the sign on each axis: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) corners[i] = c + glm::vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
    return screenBox(viewProj, viewport, corners, 8, margin);
}

void ScreenTiles::reset(glm::ivec2 screen) {
    screen_ = glm::max(screen, glm::ivec2(0));
    // Rounds up, so a screen that is not a whole number of tiles gets a last, partly used column
    // or row.
    grid_ = (screen_ + (kTileSize - 1)) / kTileSize;
    tiles_.assign(static_cast<std::size_t>(grid_.x) * static_cast<std::size_t>(grid_.y), 0);
    open_.assign(static_cast<std::size_t>(grid_.x), -1);
    marked_ = 0;
    rectsValid_ = false;
}

void ScreenTiles::markAll() {
    std::fill(tiles_.begin(), tiles_.end(), std::uint8_t{1});
    marked_ = tiles();
    rectsValid_ = false;
}

// Returns tile columns and rows with exclusive ends, rounded outwards so a partly touched tile
// counts. Clamping to the screen keeps the callers' indices inside the grid, and an empty or
// off-screen rectangle gives all zeros, so their loops do not run.
glm::ivec4 ScreenTiles::tileSpan(const glm::ivec4& r) const {
    const glm::ivec2 lo = glm::clamp(glm::ivec2(r.x, r.y), glm::ivec2(0), screen_);
    const glm::ivec2 hi = glm::clamp(glm::ivec2(r.z, r.w), glm::ivec2(0), screen_);
    if (hi.x <= lo.x || hi.y <= lo.y) return glm::ivec4(0);
    return {lo.x / kTileSize, lo.y / kTileSize, (hi.x + kTileSize - 1) / kTileSize, (hi.y + kTileSize - 1) / kTileSize};
}

void ScreenTiles::mark(const glm::ivec4& rect) {
    const glm::ivec4 s = tileSpan(rect);
    for (int y = s.y; y < s.w; ++y)
        for (int x = s.x; x < s.z; ++x) {
            std::uint8_t& t = tiles_[static_cast<std::size_t>(y) * grid_.x + x];
            // Only a newly set tile changes the count and drops the cached rectangles; marking a
            // covered area again costs no rebuild.
            if (!t) {
                t = 1;
                ++marked_;
                rectsValid_ = false;
            }
        }
}

bool ScreenTiles::any(const glm::ivec4& rect) const {
    const glm::ivec4 s = tileSpan(rect);
    for (int y = s.y; y < s.w; ++y)
        for (int x = s.x; x < s.z; ++x)
            if (tiles_[static_cast<std::size_t>(y) * grid_.x + x]) return true;
    return false;
}

// True for an empty or off-screen rectangle, as no tile there is unmarked; any returns false for
// the same input.
bool ScreenTiles::all(const glm::ivec4& rect) const {
    const glm::ivec4 s = tileSpan(rect);
    for (int y = s.y; y < s.w; ++y)
        for (int x = s.x; x < s.z; ++x)
            if (!tiles_[static_cast<std::size_t>(y) * grid_.x + x]) return false;
    return true;
}

int ScreenTiles::tilesIn(const glm::ivec4& rect) const {
    const glm::ivec4 s = tileSpan(rect);
    return (s.z - s.x) * (s.w - s.y);
}

// Each marked tile ends up in exactly one rectangle, so drawing them all touches no pixel twice.
// The returned list is a member, rewritten by the first call after a change.
const std::vector<glm::ivec4>& ScreenTiles::rects() {
    if (rectsValid_) return rects_;
    rectsValid_ = true;
    rects_.clear();
    // open_[x] is the index of the latest rectangle starting at column x. Indices from the
    // previous build would point into the list just cleared.
    std::fill(open_.begin(), open_.end(), -1);
    // Built in tiles (first column, first row, end column, end row), then turned to pixels.
    for (int y = 0; y < grid_.y; ++y) {
        const std::uint8_t* row = &tiles_[static_cast<std::size_t>(y) * grid_.x];
        for (int x = 0; x < grid_.x;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < grid_.x && row[end]) ++end;
            const int o = open_[x];
            // A run extends the rectangle above only if it has the same columns and that one ended
            // at this row. Columns 1 to 3 marked in rows 0 and 1, then 1 to 4 in row 2, give {1,
            // 0, 4, 2} and {1, 2, 5, 3}.
            if (o >= 0 && rects_[o].z == end && rects_[o].w == y) {
                rects_[o].w = y + 1;
            } else {
                open_[x] = static_cast<int>(rects_.size());
                rects_.push_back({x, y, end, y + 1});
            }
            x = end;
        }
    }
    // The last column and row may reach past the screen because the grid rounds up, so the ends
    // are cut back to it.
    for (glm::ivec4& r : rects_)
        r = glm::min(r * kTileSize, glm::ivec4(screen_.x, screen_.y, screen_.x, screen_.y));
    return rects_;
}

}  // namespace engine
