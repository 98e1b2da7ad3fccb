/*
 * Checks that laid-out text lands where it should and leaves ink on the glyph page, and that text
 * decoding and font loading cope with bad input. The fixture loads a font for each test that needs
 * one. layout() fills a list of quads, and coverage() follows their texture rectangles back into
 * the page, so a quad counts as good only if pixels were drawn for it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/font.h"
#include "engine/storage/files.h"

namespace {

std::string fontPath() {
    if (const char* src = std::getenv("KIVUTO_SOURCE_DIR")) return std::string(src) + "/assets/fonts/kivuto-gothic.ttf";
    return engine::Files::assetPath("fonts/kivuto-gothic.ttf").string();
}

// Opaque pixels of the glyph page inside a quad's texture rectangle.
int coverage(const engine::Font& f, const engine::GlyphQuad& q) {
    // uv holds the low corner in x, y and the high corner in z, w as fractions of the page: 0.25
    // on a page 512 wide is column 128. The high edge is excluded, so touching quads share no
    // pixels.
    const auto& page = f.page();
    int n = 0;
    for (int y = int(q.uv.y * page.height()); y < int(q.uv.w * page.height()); ++y)
        for (int x = int(q.uv.x * page.width()); x < int(q.uv.z * page.width()); ++x) n += page.at(x, y).a > 128;
    return n;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::Font::load(fontPath());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // font without a null check.
        ASSERT_TRUE(font) << fontPath();
    }
    std::unique_ptr<engine::Font> font;
};

TEST_F(FontTest, JapaneseTextRendersNonEmptyGlyphs) {
    const std::string text = "はじめる 新幹線 Start!";
    std::vector<engine::GlyphQuad> quads;
    font->layout(text, 32, {0, 0, 400, 40}, engine::TextAlign::Left, engine::TextVAlign::Top, quads);
    // 4 kana, 3 kanji and the 6 characters of "Start!" make 13.
    ASSERT_EQ(quads.size(), 13u);  // the spaces draw nothing
    for (const auto& q : quads) {
        EXPECT_GT(q.max.x, q.min.x);
        EXPECT_GT(coverage(*font, q), 10);
    }
    for (char32_t cp : {U'は', U'ロ', U'駅', U'車', U'。', U'ー', U'A', U'7', U'！'}) EXPECT_TRUE(font->hasGlyph(cp)) << int(cp);
    // Left to right, on one baseline band.
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
}

TEST_F(FontTest, AlignmentPlacesLinesInTheBox) {
    // The box is x, y, width, height, so its right edge is 400, its bottom 250 and its vertical
    // middle 150.
    const glm::vec4 box{100, 50, 300, 200};
    const float w = font->measure("Start", 30);
    ASSERT_GT(w, 30.0f);
    struct Case {
        engine::TextAlign h;
        engine::TextVAlign v;
        float left;  // expected pen start
    };
    for (const Case& c : {Case{engine::TextAlign::Left, engine::TextVAlign::Top, 100},
                          Case{engine::TextAlign::Center, engine::TextVAlign::Middle, 100 + (300 - w) / 2},
                          Case{engine::TextAlign::Right, engine::TextVAlign::Bottom, 400 - w}}) {
        std::vector<engine::GlyphQuad> q;
        font->layout("Start", 30, box, c.h, c.v, q);
        ASSERT_FALSE(q.empty());
        // The quad starts at the glyph's own left edge, which can sit a little off the pen, hence
        // the slack of 4.
        EXPECT_NEAR(q.front().min.x, c.left, 4.0f);
        const float top = q.front().min.y;
        if (c.v == engine::TextVAlign::Top) {
            // y grows downwards: the baseline is one ascent below the box top, and a capital rises
            // roughly 0.75 of the size above it.
            EXPECT_NEAR(top, 50 + font->ascent(30) - 30 * 0.75f, 8.0f);
        } else if (c.v == engine::TextVAlign::Middle) {
            EXPECT_NEAR(top, 150 - 30 * 0.5f, 10.0f);
        } else if (c.v == engine::TextVAlign::Bottom) {
            EXPECT_GT(top, 200);
        }
    }
    std::vector<engine::GlyphQuad> two;
    font->layout("A\nA", 30, box, engine::TextAlign::Left, engine::TextVAlign::Top, two);
    ASSERT_EQ(two.size(), 2u);
    // The same letter on both lines cancels its own offset, leaving just the line step.
    EXPECT_NEAR(two[1].min.y - two[0].min.y, font->lineHeight(30), 0.5f);
}

TEST_F(FontTest, FullPageStartsOverAndLayoutStaysValid) {
    const std::string many = "一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森人水正生青夕石赤千川先早草足村";
    const std::uint64_t gen = font->generation();
    std::vector<engine::GlyphQuad> q;
    for (int size : {150, 160, 170, 180}) {
        // Quads of an earlier size may point at page areas that were since reused, so only the
        // last size is kept for the checks.
        q.clear();
        // 55 characters at up to 180 each take 9900, so the line still fits a box 10000 wide.
        font->layout(many, static_cast<float>(size), {0, 0, 10000, 300}, engine::TextAlign::Left,
                     engine::TextVAlign::Top, q);
    }
    EXPECT_GT(font->generation(), gen);
    std::size_t chars = 0;
    // decodeUtf8 moves i past each character, so the loop itself counts characters rather than
    // bytes.
    for (std::size_t i = 0; i < many.size(); ++chars) engine::decodeUtf8(many, i);
    ASSERT_EQ(q.size(), chars);
    // If the page started over in the middle of a layout and the early quads were left alone, they
    // would show up here as missing ink.
    for (const auto& g : q) EXPECT_GT(coverage(*font, g), 100);
}

TEST(Font, RejectsDataThatIsNotAFont) {
    EXPECT_FALSE(engine::Font::fromMemory(""));
    EXPECT_FALSE(engine::Font::fromMemory(std::string(64, 'x')));
    EXPECT_FALSE(engine::Font::load("/nonexistent/font.ttf"));
}

TEST(Utf8, DecodesCharactersAndReplacesBadSequences) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // For example E3 81 AF carries the bits 3, 01 and 2F, which join to 0x306F. A bad sequence
    // gives a single U+FFFD, even when it is three bytes long. The literal after \x80 is split
    // because the hex escape would otherwise swallow the letter a.
    const Case cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE3\x81\xAF\xE8\xBB\x8A", {U'は', U'車'}},
        {"\xF0\x9F\x9A\x82", {0x1F682}},
        {"\xC0\xAF", {0xFFFD}},          // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},      // surrogate
        {"\xE3\x81", {0xFFFD}},          // cut short
        {"\x80" "a", {0xFFFD, U'a'}},    // stray continuation
        {"\xE3\x41", {0xFFFD, U'A'}},    // broken sequence keeps the next character
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop ends only if decodeUtf8 moves i forward on bad bytes too.
        for (std::size_t i = 0; i < c.bytes.size();) got.push_back(engine::decodeUtf8(c.bytes, i));
        EXPECT_EQ(got, c.expected) << c.bytes;
    }
}

}  // namespace
