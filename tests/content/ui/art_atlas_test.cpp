/*
 * Checks the path from a picture set's enum to an atlas in the library. buildArtAtlas calls the
 * set's name, drawing and border functions for its values and packs the results; registerArtAtlas
 * runs such a build only if the library lacks that atlas. A tiny set defined here tests the
 * mechanism, and the title and play sets test the real borders.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/art_atlas.h"
#include "content/ui/play_interface_art.h"
#include "content/ui/title_art.h"
#include "engine/render/texture_library.h"

using namespace Velorin::Kivuto;

namespace {

// Count is the size of the set, not a picture. The name table must keep the same order, as names
// are found by value.
enum class Shape { Dot, Bar, Frame, Count };
const char* const kShapeNames[] = {"Dot", "Bar", "Frame"};

const char* shapeName(Shape s) { return artSpriteName(kShapeNames, s); }
// Widths are 8, 16 and 24, so a region's size tells which picture it holds: Bar has value 1 and
// gives 8 + 8 * 1 = 16.
engine::RgbaImage drawShape(Shape s) { return engine::RgbaImage(8 + 8 * static_cast<int>(s), 8, {255, 0, 0, 255}); }
glm::ivec4 shapeBorder(Shape s) { return s == Shape::Frame ? glm::ivec4(3) : glm::ivec4(0); }

TEST(ArtAtlas, NamesPicturesAndBordersComeFromTheSetsTables) {
    EXPECT_STREQ(shapeName(Shape::Bar), "Bar");
    // One past the end and below zero both give an empty name instead of reading outside the
    // table.
    EXPECT_STREQ(shapeName(Shape::Count), "");
    EXPECT_STREQ(shapeName(static_cast<Shape>(-1)), "");

    const auto atlas = buildArtAtlas(shapeName, drawShape, shapeBorder, 256);
    ASSERT_TRUE(atlas->built());
    ASSERT_EQ(atlas->regions().size(), 3u);
    const engine::AtlasRegion* bar = atlas->find("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->size(), glm::ivec2(16, 8));
    EXPECT_EQ(bar->border, glm::ivec4(0));
    ASSERT_NE(atlas->find("Frame"), nullptr);
    EXPECT_EQ(atlas->find("Frame")->border, glm::ivec4(3));
}

TEST(ArtAtlas, RegisteringAgainKeepsTheFirstAtlasAndDrawsNothing) {
    engine::TextureLibrary lib;
    int builds = 0;
    auto build = [&] {
        // Counts real builds, so a second registration that drew the set and threw it away would
        // show up as 2.
        ++builds;
        return buildArtAtlas(shapeName, drawShape, shapeBorder, 256);
    };
    const auto first = registerArtAtlas(lib, "Shapes", build);
    const auto second = registerArtAtlas(lib, "Shapes", build);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(lib.atlas("Shapes"), first);
}

// The stretchable pictures keep their corners: a wrong inset shows as a smeared frame.
TEST(ArtAtlas, TheStretchablePicturesOfTheTitleAndPlaySetsKeepTheirBorders) {
    const auto title = buildTitleAtlas();
    const auto play = buildPlayInterfaceAtlas();
    struct Case {
        // A plain pointer that owns nothing: title and play above must outlive the table.
        const engine::TextureAtlas* atlas;
        std::string name;
        // One number fills all four insets. The rows with 0 make sure that a border is not simply
        // given to every picture.
        glm::ivec4 border;
    } cases[] = {
        {title.get(), titleSpriteName(TitleSprite::Pill), glm::ivec4(46)},
        {title.get(), titleSpriteName(TitleSprite::ToggleTrack), {70, 10, 70, 10}},
        {title.get(), titleSpriteName(TitleSprite::ToggleLit), {70, 10, 70, 10}},
        {title.get(), titleSpriteName(TitleSprite::AnswerBox), glm::ivec4(24)},
        {title.get(), titleSpriteName(TitleSprite::Key), glm::ivec4(0)},
        {play.get(), playSpriteName(PlaySprite::DialogFrame), glm::ivec4(30)},
        {play.get(), playSpriteName(PlaySprite::Yes), glm::ivec4(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::AtlasRegion* r = c.atlas->find(c.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->border, c.border);
    }
}

}  // namespace
