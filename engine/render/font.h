// A TrueType font rasterised on demand into a glyph page (white, coverage in alpha), and
// UTF-8 text layout with alignment. Sizes are in pixels; the page grows, then starts over
// when it is full.
//
//   auto font = engine::Font::load(engine::Files::assetPath("fonts/kivuto-gothic.ttf"));
//   std::vector<engine::GlyphQuad> quads;
//   font->layout("はじめる Start", 32, {0, 0, 300, 40}, engine::TextAlign::Center,
//                engine::TextVAlign::Middle, quads);
//   // quads: pixel rectangles (top-left origin) with texture coordinates into font->page()
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/rgba_image.h"

struct stbtt_fontinfo;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct GlyphQuad {
    glm::vec2 min{0.0f};  // top-left, pixels
    glm::vec2 max{0.0f};
    glm::vec4 uv{0.0f};   // u0, v0, u1, v1
};

// Next code point of a UTF-8 string from byte i (advanced); U+FFFD for a bad sequence.
char32_t decodeUtf8(std::string_view s, std::size_t& i);

class Font {
public:
    ~Font();
    // None when the data is not a font this rasteriser can read.
    static std::unique_ptr<Font> fromMemory(std::string data);
    static std::unique_ptr<Font> load(const std::string& path);

    bool hasGlyph(char32_t cp) const;
    float lineHeight(float px) const;
    float ascent(float px) const;
    // Width of each line's advance, the widest returned.
    float measure(std::string_view utf8, float px);
    // Lays out the text in a box; lines split at '\n'. Appends to out.
    void layout(std::string_view utf8, float px, const glm::vec4& box, TextAlign align, TextVAlign valign,
                std::vector<GlyphQuad>& out, float lineSpacing = 1.0f);

    const RgbaImage& page() const { return page_; }
    // Changes whenever glyphs already laid out may have moved (the page started over).
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    struct Glyph {
        glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top-left
        glm::vec2 size{0.0f};
        glm::vec4 uv{0.0f};
        float advance = 0.0f;
    };
    Font() = default;
    const Glyph& glyph(char32_t cp, int px);
    void layoutPass(std::string_view utf8, float px, const glm::vec4& box, TextAlign align, TextVAlign valign,
                    std::vector<GlyphQuad>& out, float lineSpacing, bool retried);
    bool place(int w, int h, glm::ivec2& at);
    void startOver(int pageSize);

    std::string data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    RgbaImage page_;
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
