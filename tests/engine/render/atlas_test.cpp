/*
 * Checks the path from a picture in memory to a named region on a packed page, and from there to a
 * lookup across several atlases. Pictures are added first, build() then places them, and only
 * after that are regions, uv values and the page image read. The library tests put two built
 * atlases side by side to pin down how names resolve. The last test writes a small image as PNG
 * and decodes it with stb_image, a separate reader, to confirm row order and alpha.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>

#include "engine/render/texture_atlas.h"
#include "engine/render/texture_library.h"

namespace {

engine::RgbaImage solid(int w, int h, engine::Rgba8 c) { return engine::RgbaImage(w, h, c); }

TEST(TextureAtlas, PacksPicturesWithoutOverlapAndKeepsTheirPixels) {
    engine::TextureAtlas atlas;
    // Widths stay within 10 to 59 and heights within 8 to 47, in a mixed order. The red value i *
    // 6 reaches at most 234, so it fits a byte and tells the pictures apart.
    for (int i = 0; i < 40; ++i)
        atlas.add("p" + std::to_string(i), solid(10 + (i * 7) % 50, 8 + (i * 11) % 40, {std::uint8_t(i * 6), 10, 200, 255}));
    atlas.add("frame", solid(32, 32, {1, 2, 3, 255}), {8, 8, 8, 8});
    ASSERT_TRUE(atlas.build());
    const auto& regions = atlas.regions();
    ASSERT_EQ(regions.size(), 41u);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const glm::ivec4 a = regions[i].rect;
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const glm::ivec4 b = regions[j].rect;
            // A rect holds x, y, width and height in x, y, z, w. Two are apart if one ends at or
            // before the other's start on either axis, so touching edges are allowed.
            const bool apart = a.x + a.z <= b.x || b.x + b.z <= a.x || a.y + a.w <= b.y || b.y + b.w <= a.y;
            EXPECT_TRUE(apart) << regions[i].name << " overlaps " << regions[j].name;
        }
    }
    const engine::AtlasRegion* r = atlas.find("p5");
    ASSERT_NE(r, nullptr);
    const auto& page = atlas.image();
    // Picture 5 has red 5 * 6 = 30. Its first and last pixels are both read, which catches a
    // shifted or cut copy.
    EXPECT_EQ(page.at(r->rect.x, r->rect.y), (engine::Rgba8{30, 10, 200, 255}));
    EXPECT_EQ(page.at(r->rect.x + r->rect.z - 1, r->rect.y + r->rect.w - 1), (engine::Rgba8{30, 10, 200, 255}));
    EXPECT_FLOAT_EQ(r->uv.x, float(r->rect.x) / page.width());
    // uv.w is the bottom edge as a fraction of the page, not a height.
    EXPECT_FLOAT_EQ(r->uv.w, float(r->rect.y + r->rect.w) / page.height());
    EXPECT_EQ(atlas.find("frame")->border, glm::ivec4(8));
    EXPECT_EQ(atlas.find("missing"), nullptr);
}

TEST(TextureAtlas, FailsWhenPicturesDoNotFit) {
    engine::TextureAtlas atlas;
    atlas.add("big", solid(300, 300, {255, 255, 255, 255}));
    EXPECT_FALSE(atlas.build(256));
    EXPECT_FALSE(atlas.built());
    // The failed build keeps the added picture, so a second try with a larger limit needs no new
    // add().
    EXPECT_TRUE(atlas.build(512));
}

TEST(TextureLibrary, FindsSpritesByAtlasPathOrBareName) {
    auto ui = std::make_shared<engine::TextureAtlas>();
    ui->add("Button", solid(4, 4, {255, 0, 0, 255}));
    ui->build();
    auto trains = std::make_shared<engine::TextureAtlas>();
    trains->add("Button", solid(4, 4, {0, 255, 0, 255}));
    trains->add("Type12_01", solid(8, 4, {0, 0, 255, 255}));
    trains->build();
    engine::TextureLibrary lib;
    lib.addAtlas("ui", ui);
    lib.addAtlas("trainAtlas", trains);
    EXPECT_EQ(lib.sprite("Button").atlas, ui.get()) << "first atlas wins for a bare name";
    EXPECT_EQ(lib.sprite("trainAtlas/Button").atlas, trains.get());
    EXPECT_EQ(lib.sprite("Type12_01").atlas, trains.get());
    // A name with an atlas prefix is looked up in that atlas alone, even though trainAtlas has the
    // sprite.
    EXPECT_FALSE(lib.sprite("ui/Type12_01"));
    EXPECT_FALSE(lib.sprite("nothing"));
    EXPECT_EQ(lib.image("ui"), &ui->image());
}

TEST(RgbaImage, PngKeepsTopRowOnTop) {
    engine::RgbaImage img(3, 2, {0, 0, 0, 255});
    img.set(0, 0, {255, 0, 0, 255});    // top-left red
    img.set(2, 1, {0, 255, 0, 128});    // bottom-right green, half transparent
    const std::string path = ::testing::TempDir() + "/kivuto_png_test.png";
    ASSERT_TRUE(img.savePng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes(1 << 16);
    // fread gets the full 64 KiB size first, then resize cuts the buffer to the bytes really read.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::remove(path.c_str());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[0], 255);
    // Row 1, column 2 of a 3 pixel wide image is pixel 5, so its bytes start at 20: green is 21,
    // alpha 23.
    EXPECT_EQ(px[(1 * 3 + 2) * 4 + 1], 255);
    EXPECT_EQ(px[(1 * 3 + 2) * 4 + 3], 128);
    stbi_image_free(px);
    // A folder that cannot exist: its parent is a file.
    const std::string file = ::testing::TempDir() + "/kivuto_png_blocker";
    std::FILE* blocker = std::fopen(file.c_str(), "wb");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    EXPECT_FALSE(img.savePng(file + "/y.png"));
    std::remove(file.c_str());
}

}  // namespace
