/*
 * Builds a sprite cache from a texture atlas and checks its lookup by name: exact, case-sensitive,
 * first match wins, and null when nothing fits.
 */
#include "presentation/sprite_atlas_cache.h"

#include <gtest/gtest.h>

using Velorin::Kivuto::SpriteAtlasCache;

namespace {

TEST(SpriteAtlasCache, FindsTheFirstPictureOfAnExactName) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add("Star", engine::RgbaImage(8, 8));
    atlas->add("Stars", engine::RgbaImage(8, 8));
    ASSERT_TRUE(atlas->build());
    auto other = std::make_shared<engine::TextureAtlas>();
    other->add("Star", engine::RgbaImage(4, 4));
    ASSERT_TRUE(other->build());

    SpriteAtlasCache cache = SpriteAtlasCache::fromAtlas(atlas);
    ASSERT_EQ(cache.spriteCache.size(), 2u);
    // A second "Star" from another atlas goes in at the end. Its picture is 4 x 4 against 8 x 8,
    // so the size checked below also tells which of the two was returned.
    cache.spriteCache.push_back({"Star", other});
    const auto* star = cache.GetSprite("Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->atlas, atlas) << "the earlier of two with one name";
    EXPECT_EQ(star->region()->size(), glm::ivec2(8, 8));
    EXPECT_EQ(cache.GetSprite("Stars")->name, "Stars");
    EXPECT_EQ(cache.GetSprite("star"), nullptr);
    EXPECT_EQ(cache.GetSprite(""), nullptr);
    EXPECT_TRUE(SpriteAtlasCache::fromAtlas(nullptr).spriteCache.empty());
}

}  // namespace
