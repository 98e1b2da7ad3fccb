#include "engine/render/screen_tiles.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace {

using engine::ScreenTiles;
constexpr int T = ScreenTiles::kTileSize;

// The rectangles must cover the marked tiles exactly, each once.
void expectRectsMatchTiles(ScreenTiles& tiles, glm::ivec2 screen, const std::vector<std::uint8_t>& marked, int cols) {
    std::vector<int> covered(marked.size(), 0);
    for (const glm::ivec4& r : tiles.rects()) {
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.z, screen.x);
        ASSERT_LE(r.w, screen.y);
        ASSERT_LT(r.x, r.z);
        ASSERT_LT(r.y, r.w);
        for (int y = r.y / T; y < (r.w + T - 1) / T; ++y)
            for (int x = r.x / T; x < (r.z + T - 1) / T; ++x) ++covered[y * cols + x];
    }
    for (std::size_t i = 0; i < marked.size(); ++i) ASSERT_EQ(covered[i], marked[i] ? 1 : 0) << "tile " << i;
}

TEST(ScreenTilesTest, RectsCoverTheMarkedTilesOnceAndNothingElse) {
    const glm::ivec2 screen(150, 100);  // neither side a whole number of tiles
    const int cols = (screen.x + T - 1) / T, rows = (screen.y + T - 1) / T;
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        ScreenTiles tiles;
        tiles.reset(screen);
        std::vector<std::uint8_t> marked(static_cast<std::size_t>(cols * rows), 0);
        const int n = round % 6;
        for (int k = 0; k < n; ++k) {
            std::uniform_int_distribution<int> px(-20, screen.x + 20), py(-20, screen.y + 20);
            int x0 = px(rng), x1 = px(rng), y0 = py(rng), y1 = py(rng);
            if (x1 < x0) std::swap(x0, x1);
            if (y1 < y0) std::swap(y0, y1);
            tiles.mark({x0, y0, x1, y1});
            // What of it lies on the screen.
            const int lx = std::max(x0, 0), hx = std::min(x1, screen.x), ly = std::max(y0, 0), hy = std::min(y1, screen.y);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < cols; ++x)
                    if (hx > lx && hy > ly && x * T < hx && (x + 1) * T > lx && y * T < hy && (y + 1) * T > ly)
                        marked[y * cols + x] = 1;
        }
        int count = 0;
        for (auto m : marked) count += m;
        SCOPED_TRACE(round);
        EXPECT_EQ(tiles.marked(), count);
        expectRectsMatchTiles(tiles, screen, marked, cols);
    }
}

TEST(ScreenTilesTest, AskingAboutARectangle) {
    ScreenTiles tiles;
    tiles.reset({64, 64});
    tiles.mark({0, 0, 20, 10});  // tiles (0,0) and (1,0)
    EXPECT_TRUE(tiles.any({17, 5, 40, 40}));
    EXPECT_FALSE(tiles.any({0, 16, 64, 64}));
    EXPECT_TRUE(tiles.all({0, 0, 32, 16}));
    EXPECT_FALSE(tiles.all({0, 0, 33, 16}));
    EXPECT_FALSE(tiles.any({5, 5, 5, 9})) << "an empty rectangle touches nothing";
    EXPECT_EQ(tiles.tilesIn({0, 0, 64, 64}), 16);
    tiles.markAll();
    EXPECT_EQ(tiles.rects().size(), 1u);
    EXPECT_EQ(tiles.rects()[0], glm::ivec4(0, 0, 64, 64));
}

TEST(ScreenTilesTest, ScreenBoxOfWorldPoints) {
    // Looking down +z from the origin, 90 degrees, square viewport at (10, 20) of 100 x 100.
    const glm::mat4 vp = glm::perspectiveLH(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    const glm::ivec4 viewport(10, 20, 100, 100);
    const glm::ivec4 empty(10, 20, 10, 20);
    struct Case {
        const char* what;
        glm::vec3 centre, half;
        glm::ivec4 expected;
    };
    for (const Case& c : {
             // x and y from -1 to 1 at depth 2: the middle half of the view, plus the margin.
             Case{"in view", {0, 0, 2}, {1, 1, 0}, {33, 43, 87, 97}},
             Case{"wholly right of the view", {30, 0, 10}, {1, 1, 1}, empty},
             // From behind the eye to in front, on the right: from where its far corner shows
             // out to the right edge, and over the whole height.
             Case{"through the eye's plane", {3, 0, 0}, {1, 1, 4}, {83, 20, 110, 120}},
             Case{"wholly behind the eye", {0, 0, -5}, {1, 1, 1}, empty},
         }) {
        SCOPED_TRACE(c.what);
        const glm::ivec4 r = engine::screenBox(vp, viewport, c.centre, c.half, 2);
        if (c.expected == empty)
            EXPECT_TRUE(r.z <= r.x || r.w <= r.y) << r.x << " " << r.y << " " << r.z << " " << r.w;
        else
            EXPECT_EQ(r, c.expected) << r.x << " " << r.y << " " << r.z << " " << r.w;
    }
}

}  // namespace
