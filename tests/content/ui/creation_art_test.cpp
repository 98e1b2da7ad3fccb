/*
 * Checks the creation screen's pictures by reading pixels straight from the packed atlas. Both
 * tests share one atlas, built on first use. The first test looks for missing, near-empty or
 * duplicate pictures; the second compares the grid with itself one cell further on, then registers
 * the same atlas in a library.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/ui/creation_art.h"
#include "engine/render/texture_library.h"

using namespace Velorin::Kivuto;

namespace {

// Picture pixels of one region, row by row, as one number per row to compare cheaply.
std::uint64_t checksum(const engine::TextureAtlas& atlas, const engine::AtlasRegion& r) {
    // One running value covers the whole region. Multiplying after each xor makes the result
    // depend on pixel order, and unsigned overflow simply wraps.
    std::uint64_t sum = 1469598103934665603ull;
    for (int y = 0; y < r.rect.w; ++y)
        for (int x = 0; x < r.rect.z; ++x) {
            const auto p = atlas.image().at(r.rect.x + x, r.rect.y + y);
            // Alpha is widened before the shift: at 128 or more, shifting it by 24 as an int would
            // reach the sign bit.
            sum = (sum ^ (p.r | p.g << 8 | p.b << 16 | static_cast<std::uint64_t>(p.a) << 24)) * 1099511628211ull;
        }
    return sum;
}

// Drawn once for the suite: it is the slowest picture work of the interface.
const std::shared_ptr<engine::TextureAtlas>& creationAtlas() {
    // A function-local static is built at the first call, so whichever test runs first pays for
    // the drawing.
    static const auto atlas = buildCreationAtlas();
    return atlas;
}

}  // namespace

TEST(CreationArt, EveryPictureIsDrawnPackedAndTheStagesLookApart) {
    const auto& atlas = creationAtlas();
    ASSERT_TRUE(atlas->built());
    std::set<std::uint64_t> stages;
    for (int i = 0; i < static_cast<int>(CreationSprite::Count); ++i) {
        const auto s = static_cast<CreationSprite>(i);
        SCOPED_TRACE(creationSpriteName(s));
        const engine::AtlasRegion* r = atlas->find(creationSpriteName(s));
        ASSERT_NE(r, nullptr);
        int opaque = 0;
        for (int y = 0; y < r->rect.w; ++y)
            for (int x = 0; x < r->rect.z; ++x) opaque += atlas->image().at(r->rect.x + x, r->rect.y + y).a > 64;
        // More than a twentieth must be visible: a 100 by 100 picture needs at least 501 such
        // pixels.
        EXPECT_GT(opaque, r->rect.z * r->rect.w / 20);
        // Relies on Stage1 to Stage8 standing together in the enum. Equal pictures give equal sums
        // and collapse in the set, leaving fewer than 8.
        if (s >= CreationSprite::Stage1 && s <= CreationSprite::Stage8) stages.insert(checksum(*atlas, *r));
    }
    EXPECT_EQ(stages.size(), 8u);
    EXPECT_EQ(stageCardSprite(3), CreationSprite::Stage3);
}

TEST(CreationArt, TheGridRepeatsEverySixtyUnitsSoItsSlideHasNoSeam) {
    const auto& atlas = creationAtlas();
    const engine::AtlasRegion* r = atlas->find(creationSpriteName(CreationSprite::Grid));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->rect.z, kGridTile);
    // Steps of 7 and 5 sample the tile instead of reading every pixel; the bound on x keeps the
    // compared pixel inside it.
    for (int y = 0; y < kGridTile; y += 7)
        for (int x = 0; x + kGridCell < kGridTile; x += 5)
            ASSERT_EQ(atlas->image().at(r->rect.x + x, r->rect.y + y), atlas->image().at(r->rect.x + x + kGridCell, r->rect.y + y))
                << x << "," << y;
    engine::TextureLibrary lib;
    // Added by hand first, so registering finds the name taken and need not draw again.
    lib.addAtlas(kCreationAtlas, atlas);
    EXPECT_EQ(registerCreationArt(lib), atlas);  // a later visit keeps the pictures
}
