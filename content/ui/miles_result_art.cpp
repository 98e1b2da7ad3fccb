// The result page's pictures: the sunbursts, the flares and the "get" letters in the three
// rarity colours.
#include <cmath>
#include <iterator>

#include "content/ui/letter_art.h"
#include "content/ui/miles_art.h"
#include "content/ui/ui_painter.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;

constexpr float kPi = 3.14159265f;

// The name becomes part of every picture name of that colour, so changing it changes the keys the
// pictures are stored under.
struct Colour {
    const char* name;
    Rgba8 face;  // the letters
    Rgba8 glow;  // the sunburst
};
// The position in this table is the colour number that addMilesResultPictures takes.
const Colour kColours[] = {
    {"yellow", {255, 200, 50, 255}, {255, 214, 70, 255}},
    {"pink", {250, 104, 168, 255}, {255, 130, 190, 255}},
    {"blue", {60, 146, 240, 255}, {100, 176, 255, 255}},
};

// The four letters as the miles screen names them, Japanese first.
struct Letter {
    const char* key;  // g, e, t, ex
    char32_t jp, en;
};
// The exclamation mark is the same in both languages, yet it is still stored twice, under a "jp"
// and an "en" name.
const Letter kLetters[] = {{"g", U'ゲ', U'G'}, {"e", U'ッ', U'E'}, {"t", U'ト', U'T'}, {"ex", U'!', U'!'}};

// Rays from the centre that widen outwards; drawn three times, shorter each time, so that
// they grow brighter towards the middle.
engine::RgbaImage rays(int size, int count, float width, Rgba8 colour) {
    UiPainter p(size);
    const float step = 2 * kPi / count;
    for (float reach : {0.96f, 0.72f, 0.48f}) {
        const float r = size * 0.5f * reach;
        p.fill(
            [=](glm::vec2 q) {
                const float len = glm::length(q);
                // The remainder folds the angle onto the nearest ray, and multiplying by the
                // radius turns it into a distance in pixels from that ray's middle line.
                const float across = std::abs(std::remainder(std::atan2(q.y, q.x), step)) * len;
                // The larger of two distances keeps only what lies inside both the ray and the
                // circle. The half-width grows from 0.3 of width at the centre to 1.3 at the tip:
                // 1.5 to 6.5 pixels for a width of 5.
                return std::max(across - width * (0.3f + len / r), len - r);
            },
            colour);
    }
    return p.take();
}

engine::RgbaImage sunburst(Rgba8 glow) {
    UiPainter p(384);
    // Dividing by 40 makes the distance change by one over 40 pixels instead of over a single one,
    // which spreads the glow's edge.
    p.fill([](glm::vec2 q) { return (glm::length(q) - 150.0f) / 40.0f; }, {glow.r, glow.g, glow.b, 110});
    const float step = 2 * kPi / 16;
    p.fill(
        [=](glm::vec2 q) {
            const float len = glm::length(q);
            const float off = std::abs(std::remainder(std::atan2(q.y, q.x), step)) * len;
            // Sixteen wedges whose half-width is 0.11 of the radius, cut at 186 so that they end 6
            // pixels short of the picture's edge at 192.
            return std::max(off - len * 0.11f, len - 186.0f);
        },
        {glow.r, glow.g, glow.b, 170});
    p.fill([](glm::vec2 q) { return (glm::length(q) - 70.0f) / 30.0f; }, {255, 255, 240, 200});
    return p.take();
}

}  // namespace

// A sprite without a case here gets an empty image, so a new flare needs its own case.
engine::RgbaImage drawMilesFlare(MilesSprite flare) {
    switch (flare) {
        case MilesSprite::Flare1: return rays(384, 24, 5.0f, {255, 255, 255, 70});
        case MilesSprite::Flare3: {
            UiPainter p(256);  // a thin bright ring that spreads
            // Radius 110 with 6 to each side covers 104 to 116, well within the half-size of 128.
            p.fill([](glm::vec2 q) { return std::abs(glm::length(q) - 110.0f) - 6.0f; }, {255, 255, 230, 230});
            p.fill([](glm::vec2 q) { return (std::abs(glm::length(q) - 110.0f) - 6.0f) / 10.0f; }, {255, 250, 200, 90});
            return p.take();
        }
        case MilesSprite::Flare4: {
            UiPainter p(256);  // the glow that breathes behind the train
            p.fill([](glm::vec2 q) { return (glm::length(q) - 70.0f) / 55.0f; }, {255, 250, 220, 200});
            return p.take();
        }
        default: return {};
    }
}

// Lists 27 names: three sunbursts, then eight letters for each colour, such as
// "gtxt_train_get_yellow_g_jp". They are spelled separately from addMilesResultPictures, so both
// places must change together. The order differs too, so match by name and not by position.
std::vector<std::string> milesResultPictureNames() {
    std::vector<std::string> names;
    for (const Colour& c : kColours) names.push_back(std::string("effect_sunburst01_m_focus_") + c.name);
    for (const Colour& c : kColours)
        for (const char* lang : {"jp", "en"})
            for (const Letter& l : kLetters)
                names.push_back(std::string("gtxt_train_get_") + c.name + "_" + l.key + "_" + lang);
    return names;
}

int milesResultColours() { return static_cast<int>(std::size(kColours)); }

// Adds one colour's nine pictures, a sunburst and four letters in two languages; a number outside
// the table adds nothing.
void addMilesResultPictures(engine::TextureAtlas& atlas, int colour) {
    if (colour < 0 || colour >= milesResultColours()) return;
    const Colour& c = kColours[colour];
    atlas.add(std::string("effect_sunburst01_m_focus_") + c.name, sunburst(c.glow));
    for (const Letter& l : kLetters) {
        const std::string stem = std::string("gtxt_train_get_") + c.name + "_" + l.key + "_";
        atlas.add(stem + "jp", letterPicture(l.jp, c.face));
        atlas.add(stem + "en", letterPicture(l.en, c.face));
    }
}

void addMilesResultPictures(engine::TextureAtlas& atlas) {
    for (int c = 0; c < milesResultColours(); ++c) addMilesResultPictures(atlas, c);
}

}  // namespace Velorin::Kivuto
