/*
 * Turns text into glyph rectangles, rasterising each glyph the first time its code point and pixel
 * size are asked for. layout decodes UTF-8, measures each line for alignment and fetches glyphs
 * from a cache; a miss draws the glyph into one shared page, packed in rows. When the page is full
 * it is cleared, perhaps at a larger size, and generation_ goes up, since all earlier texture
 * coordinates are then stale. Any call that reaches glyph(), measuring included, can trigger this.
 */
#include "engine/render/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/storage/files.h"

namespace engine {

namespace {
constexpr int kFirstPage = 1024;
constexpr int kMaxPage = 2048;
constexpr int kMinPx = 4;
// Must stay below 512, because glyph() packs the pixel size into the low 9 bits of its cache key.
constexpr int kMaxPx = 256;

int quantise(float px) { return std::clamp(static_cast<int>(std::lround(px)), kMinPx, kMaxPx); }
}  // namespace

// The caller must ensure i < s.size(). At least one byte is consumed per call, so decoding loops
// always end. The bytes E3 81 AF give 3, then 0xC1, then 0x306F.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes on it: E3 followed by 'A' yields
        // U+FFFD and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it becomes a single U+FFFD.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// complete type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::fromMemory(std::string data) {
    if (data.size() < 12) return nullptr;
    std::unique_ptr<Font> f(new Font());
    // stb_truetype keeps a pointer into the bytes and does not copy them, so they are moved into
    // the Font before the pointer is taken, and data_ must stay unchanged for the Font's lifetime.
    f->data_ = std::move(data);
    f->info_ = std::make_unique<stbtt_fontinfo>();
    const auto* bytes = reinterpret_cast<const unsigned char*>(f->data_.data());
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(f->info_.get(), bytes, offset)) return nullptr;
    // The page comes with the first glyph: a scene without text never pays for it.
    return f;
}

std::unique_ptr<Font> Font::load(const std::string& path) {
    auto data = Files::readText(path);
    if (!data) return nullptr;
    return fromMemory(std::move(*data));
}

bool Font::hasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp)) != 0; }

float Font::ascent(float px) const {
    int a, d, g;
    stbtt_GetFontVMetrics(info_.get(), &a, &d, &g);
    return a * stbtt_ScaleForPixelHeight(info_.get(), px);
}

float Font::lineHeight(float px) const {
    int a, d, g;
    stbtt_GetFontVMetrics(info_.get(), &a, &d, &g);
    // The descent is negative, so subtracting it adds its depth: 800, -200 and a gap of 90 make
    // 1090 font units.
    return (a - d + g) * stbtt_ScaleForPixelHeight(info_.get(), px);
}

// Drops all cached glyphs together with the page, as their coordinates refer to it. References
// returned by glyph() die here too.
void Font::startOver(int pageSize) {
    glyphs_.clear();
    page_.resize(pageSize, pageSize, {255, 255, 255, 0});
    cursor_ = {1, 1};
    shelfHeight_ = 0;
    ++generation_;
}

// Fills the page in rows, one pixel apart. When a glyph does not fit on the current row, the next
// row starts below the tallest glyph so far. False means the page has no space left or the glyph
// is wider than the page allows.
bool Font::place(int w, int h, glm::ivec2& at) {
    if (cursor_.x + w + 1 > page_.width()) {
        cursor_ = {1, cursor_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    if (cursor_.y + h + 1 > page_.height() || w + 2 > page_.width()) return false;
    at = cursor_;
    cursor_.x += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// The returned reference is valid until the page next starts over, so callers use it before asking
// for another glyph. Glyphs without a bitmap, such as a space, are cached with their advance alone
// and take no page space.
const Font::Glyph& Font::glyph(char32_t cp, int px) {
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 9) | static_cast<std::uint64_t>(px);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(px));
    const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(info_.get(), index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph g;
    g.advance = advance * scale;
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        if (page_.empty()) startOver(kFirstPage);
        glm::ivec2 at;
        if (!place(w, h, at)) {
            // Full: a bigger page first, then start over with only what is needed now.
            startOver(std::min(kMaxPage, page_.width() * 2));
            // Even an empty page is too small: the glyph is cached with zero size, so layout
            // advances past it without drawing.
            if (!place(w, h, at)) return glyphs_[key] = g;
        }
        scratch_.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(info_.get(), scratch_.data(), w, h, w, scale, scale, index);
        // Only alpha is written; the colour stays white, so the quad's own colour decides the
        // tint.
        auto& px8 = page_.pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px8[(static_cast<std::size_t>(at.y + y) * page_.width() + at.x + x) * 4 + 3] =
                    scratch_[static_cast<std::size_t>(y) * w + x];
        page_.touch();
        // y0 is measured downwards from the baseline, so it is negative for the part of a glyph
        // above it.
        g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        const float pw = static_cast<float>(page_.width()), ph = static_cast<float>(page_.height());
        g.uv = {at.x / pw, at.y / ph, (at.x + w) / pw, (at.y + h) / ph};
    }
    return glyphs_[key] = g;
}

float Font::measure(std::string_view s, float size) {
    const int px = quantise(size);
    // Makes up for the rounded and clamped raster size: a size of 300 uses glyphs of 256 pixels
    // with k = 1.171875.
    const float k = size / px;
    float widest = 0.0f, line = 0.0f;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = decodeUtf8(s, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            continue;
        }
        line += glyph(cp, px).advance * k;
    }
    return std::max(widest, line);
}

void Font::layout(std::string_view s, float size, const glm::vec4& box, TextAlign align, TextVAlign valign,
                  std::vector<GlyphQuad>& out, float lineSpacing) {
    layoutPass(s, size, box, align, valign, out, lineSpacing, false);
}

void Font::layoutPass(std::string_view s, float size, const glm::vec4& box, TextAlign align, TextVAlign valign,
                      std::vector<GlyphQuad>& out, float lineSpacing, bool retried) {
    if (s.empty() || size <= 0.0f) return;
    const int px = quantise(size);
    const float k = size / px;  // draw at the asked size from the nearest rasterised one
    const float lh = lineHeight(size) * lineSpacing;
    int lines = 1;
    for (char c : s) lines += c == '\n';
    const float blockH = lh * lines;
    float y = box.y;
    // In a box 100 high, a block of 40 starts 30 down for Middle and 60 down for Bottom. A block
    // taller than the box gets a negative shift and spills out above it.
    if (valign == TextVAlign::Middle) y += (box.w - blockH) * 0.5f;
    if (valign == TextVAlign::Bottom) y += box.w - blockH;
    const std::uint64_t gen = generation_;
    const std::size_t first = out.size();

    std::size_t lineStart = 0;
    // The comparison includes the end so that a trailing newline yields an empty last line,
    // matching the line count above: "a\n" is two lines.
    while (lineStart <= s.size()) {
        std::size_t lineEnd = s.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = s.size();
        const std::string_view line = s.substr(lineStart, lineEnd - lineStart);
        const float w = measure(line, size);
        float x = box.x;
        if (align == TextAlign::Center) x += (box.z - w) * 0.5f;
        if (align == TextAlign::Right) x += box.z - w;
        const float baseline = y + ascent(size);
        for (std::size_t i = 0; i < line.size();) {
            const Glyph& g = glyph(decodeUtf8(line, i), px);
            if (g.size.x > 0) {
                GlyphQuad q;
                q.min = {x + g.offset.x * k, baseline + g.offset.y * k};
                q.max = q.min + g.size * k;
                q.uv = g.uv;
                out.push_back(q);
            }
            x += g.advance * k;
        }
        y += lh;
        lineStart = lineEnd + 1;
    }
    // The page started over while laying out: earlier quads point at stale places, so
    // lay out once more on the fresh page.
    if (generation_ != gen && !retried) {
        out.resize(first);
        layoutPass(s, size, box, align, valign, out, lineSpacing, true);
    }
}

}  // namespace engine
