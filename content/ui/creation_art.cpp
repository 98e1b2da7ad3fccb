/*
 * Paints the buttons, bars, titles and tiles of the train-making screens in code and packs them
 * into one atlas. registerCreationArt is the way in: it returns the atlas the library already
 * holds, or has buildCreationAtlas paint one picture per CreationSprite value and pack them. For
 * each value draw picks the painter, borderOf the nine-slice border and kNames the name, so the
 * three must agree with the enum. Pictures must all be added before packCreationAtlas runs.
 * Painters work from the canvas centre with y upwards, and boxes take half sizes.
 */
#include "content/ui/creation_art.h"

#include <cmath>

#include "content/ui/stage_card_art.h"
#include "content/ui/ui_painter.h"
#include "engine/render/texture_library.h"

namespace Velorin::Kivuto {
namespace {

using engine::Rgba8;

// These colours and the button size equal those in art_palette; changing them in one place alone
// would make this scene's buttons differ from the others.
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kInk{50, 48, 70, 255};
constexpr Rgba8 kGreen{70, 190, 90, 255};
constexpr Rgba8 kRed{228, 72, 66, 255};
constexpr Rgba8 kBlue{66, 150, 232, 255};
constexpr Rgba8 kYellow{250, 200, 60, 255};
constexpr Rgba8 kOrange{245, 150, 50, 255};
constexpr Rgba8 kGlass{200, 236, 255, 255};
constexpr int kButton = 192;  // button pictures, drawn at about twice their layout size
// The radius is 90.24, which leaves nearly 6 pixels free between the button's face and the edge of
// its picture.
constexpr float kR = kButton * 0.47f;

// Indexed by the enum's value, so the order here must be the enum's order. The names are part of
// the sprite paths that creationSprite hands out.
const char* const kNames[] = {
    "BtnCreate", "BtnEdit",  "BtnComplete", "BtnBack",     "BtnUp",        "BtnDown",      "BtnDelete",
    "BtnGo",     "BtnPagePrev", "BtnPageNext", "HeaderBar", "FooterBar",  "Grid",         "RailRow",
    "ScrollTrack", "ScrollHandle", "ChooserCell", "TitleFirst", "TitleNext", "TitleCreate",
    "Stage1",    "Stage2",   "Stage3",      "Stage4",      "Stage5",       "Stage6",       "Stage7",  "Stage8",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(CreationSprite::Count));

// A little car seen from the side, facing right, `s` its length.
void car(UiPainter& p, glm::vec2 c, float s, Rgba8 colour, bool nose = false) {
    p.box(c, glm::vec2(0.5f, 0.2f) * s, 0.07f * s, colour);
    // The nose reaches 0.62 of s from the centre, past the body's 0.5, so a car with a nose needs
    // more room on its right. It goes on before the window, which stays on top.
    if (nose) p.disc(c + glm::vec2(0.44f, -0.02f) * s, 0.18f * s, colour);
    p.box(c + glm::vec2(-0.05f, 0.05f) * s, glm::vec2(0.36f, 0.07f) * s, 0.03f * s, kGlass);
    for (float x : {-0.3f, 0.3f}) p.disc(c + glm::vec2(x, -0.22f) * s, 0.09f * s, kInk);
}

// A fat arrow pointing right, centred, `s` its overall size.
std::vector<glm::vec2> arrowRight(glm::vec2 c, float s) {
    // Seven points, with inward corners where the head meets the shaft, so the outline is not
    // convex.
    return {c + glm::vec2(-0.5f, 0.16f) * s, c + glm::vec2(0.05f, 0.16f) * s, c + glm::vec2(0.05f, 0.42f) * s,
            c + glm::vec2(0.5f, 0.0f) * s,   c + glm::vec2(0.05f, -0.42f) * s, c + glm::vec2(0.05f, -0.16f) * s,
            c + glm::vec2(-0.5f, -0.16f) * s};
}

// The same arrow turned by `turns` quarter turns counter-clockwise.
std::vector<glm::vec2> arrow(glm::vec2 c, float s, int turns) {
    std::vector<glm::vec2> v = arrowRight({0, 0}, s);
    for (auto& q : v) {
        // Turns about the origin before moving to c; turned afterwards, the arrow would swing away
        // from its place. The tip (0.5, 0) goes to (0, 0.5), so 1 points up, 2 left and 3 down.
        for (int i = 0; i < turns; ++i) q = {-q.y, q.x};
        q += c;
    }
    return v;
}

engine::RgbaImage create() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    p.box({0, 22}, {40, 11}, 8, kWhite);
    p.box({0, 22}, {11, 40}, 8, kWhite);
    car(p, {0, -42}, 86, {255, 236, 120, 255});
    return p.take();
}

engine::RgbaImage edit() {
    UiPainter p(kButton);
    p.buttonFace(kYellow, kR);
    // An arrow up beside an arrow down, set 16 units apart in height, for swapping things round.
    p.polygon(arrow({-24, 8}, 76, 1), kWhite);
    p.polygon(arrow({24, -8}, 76, 3), kWhite);
    return p.take();
}

engine::RgbaImage complete() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    // The two strokes share the point (-12, -30), which joins them into one tick.
    p.stroke({-44, 4}, {-12, -30}, 24, kWhite);
    p.stroke({-12, -30}, {46, 36}, 24, kWhite);
    return p.take();
}

engine::RgbaImage back() {
    UiPainter p(kButton);
    p.buttonFace(kBlue, kR);
    p.polygon(arrow({0, 0}, 100, 2), kWhite);
    return p.take();
}

engine::RgbaImage upDown(bool up) {
    UiPainter p(kButton);
    p.buttonFace(kBlue, kR);
    // The arrow sits 4 units off centre in the direction it points.
    p.polygon(arrow({0, up ? 4.0f : -4.0f}, 104, up ? 1 : 3), kWhite);
    return p.take();
}

// A bin with a lid: the train goes away.
engine::RgbaImage deleteButton() {
    UiPainter p(kButton);
    p.buttonFace(kRed, kR);
    p.polygon({{-34, 26}, {34, 26}, {26, -46}, {-26, -46}}, kWhite);
    // Bars in a shade of the button's own red look like slots cut through the white bin.
    for (float x : {-14.0f, 0.0f, 14.0f}) p.box({x, -10}, {3.5f, 26}, 3, shade(kRed, 0.9f));
    p.box({0, 38}, {44, 7}, 5, kWhite);
    p.box({0, 50}, {12, 6}, 4, kWhite);
    return p.take();
}

engine::RgbaImage go() {
    UiPainter p(kButton);
    p.buttonFace(kGreen, kR);
    p.polygon({{-22, 44}, {46, 0}, {-22, -44}}, kWhite);
    // Three short, slightly see-through lines trail the triangle as if it were moving.
    for (float y : {-22.0f, 0.0f, 22.0f}) p.box({-50, y}, {10, 4}, 3, {255, 255, 255, 200});
    return p.take();
}

engine::RgbaImage page(bool forward) {
    UiPainter p(kButton);
    p.buttonFace(kOrange, kR);
    p.polygon(arrow({0, 0}, 110, forward ? 0 : 2), kWhite);
    return p.take();
}

// A white band with a soft shadow under its rounded lower edge, stretched over the top.
engine::RgbaImage headerBar() {
    UiPainter p(96);
    // The shadow ends at y -34 and the band at -30, so 4 units of shadow show below. Both boxes
    // run past the top of the canvas, which cuts off most of their upper rounding.
    p.box({0, 10}, {48, 44}, 22, {0, 0, 0, 50});
    p.box({0, 14}, {48, 44}, 22, {255, 252, 244, 255});
    p.box({0, -24}, {48, 3}, 1, {250, 200, 90, 255});  // in the bottom border: a stripe along the edge
    return p.take();
}

// A grass band with a rail along it, stretched across the bottom.
engine::RgbaImage footerBar() {
    UiPainter p(96);
    p.box({0, -10}, {48, 44}, 22, {0, 0, 0, 40});
    p.box({0, -14}, {48, 44}, 22, {130, 205, 100, 255});
    // The stripe covers y 20 to 28, inside the 30-pixel top border that starts at 18, so
    // stretching the bar does not thicken it.
    p.box({0, 24}, {48, 4}, 1, {100, 175, 80, 255});
    return p.take();
}

// Lines every 60 units on the background colour, so a tile repeats every 60 in both ways.
engine::RgbaImage grid() {
    engine::RgbaImage img(kGridTile, kGridTile, {205, 232, 250, 255});
    const Rgba8 line{186, 218, 244, 255};
    // Lines are 3 pixels thick and start each cell. kGridTile has to be a whole number of
    // kGridCell, or the cells would break where two tiles meet.
    for (int y = 0; y < kGridTile; ++y)
        for (int x = 0; x < kGridTile; ++x)
            if (x % kGridCell < 3 || y % kGridCell < 3) img.set(x, y, line);
    return img;
}

// Rails on sleepers for a stored train: one sleeper pattern per car, the rail's top at
// the picture's top edge.
engine::RgbaImage railRow() {
    const int w = static_cast<int>(kRailRowWidthUnits * kRailRowPixelsPerUnit), h = 20;
    UiPainter p(w, h);
    const float pitch = kRailRowPixelsPerUnit * 3.14f / 4.0f;
    // Starts half a pitch in, so the gap is shared between the ends. The sleepers reach up to y 3,
    // just where the underside of the rail begins.
    for (float x = -w * 0.5f + pitch * 0.5f; x < w * 0.5f; x += pitch) p.box({x, -3.0f}, {10, 6}, 2, {150, 105, 70, 255});
    p.box({0, h * 0.5f - 4.0f}, {w * 0.5f, 3.0f}, 1, {120, 124, 136, 255});
    return p.take();
}

engine::RgbaImage scrollTrack() {
    UiPainter p(32, 96);
    // A bar 24 wide with radius 12 has fully round ends. They finish 16 pixels in from the top and
    // bottom, within the 30-pixel border, and so stay round at any length.
    p.box({0, 0}, {12, 44}, 12, {255, 255, 255, 110});
    return p.take();
}

engine::RgbaImage scrollHandle() {
    UiPainter p(32, 96);
    p.box({0, 0}, {12, 44}, 12, {255, 255, 255, 255});
    // Leaves a white rim of 5 units around the blue.
    p.box({0, 0}, {7, 39}, 7, {130, 190, 240, 255});
    return p.take();
}

engine::RgbaImage chooserCell() {
    UiPainter p(96);
    p.box({0, 0}, {46, 46}, 20, {170, 215, 245, 255});
    // The smaller box leaves a frame 5 units wide. The outer corners end 22 pixels in, inside the
    // border of 30, so they keep their shape when the cell is stretched.
    p.box({0, 0}, {41, 41}, 16, {250, 253, 255, 255});
    return p.take();
}

// "The first car": one car under a star.
engine::RgbaImage titleFirst() {
    UiPainter p(360, 96);
    car(p, {-30, -8}, 150, {245, 110, 90, 255}, true);
    p.polygon(UiPainter::starPoints({90, 16}, 5, 36, 16), kYellow);
    // A smaller, paler star on the same centre turns the first one into a golden rim.
    p.polygon(UiPainter::starPoints({90, 16}, 5, 22, 10), {255, 244, 180, 255});
    return p.take();
}

// "One car more": a car, a plus, and a car coupling on.
engine::RgbaImage titleNext() {
    UiPainter p(360, 96);
    // The noses face right, so the front car ends near x -14, the plus fills -10 to 30 and the
    // second car begins at 45; moving one of them soon closes these gaps.
    car(p, {-95, -8}, 130, {245, 110, 90, 255}, true);
    p.box({10, 0}, {20, 6}, 4, kGreen);
    p.box({10, 0}, {6, 20}, 4, kGreen);
    car(p, {110, -8}, 130, {110, 170, 240, 255});
    return p.take();
}

// The composing panel's title: a car with a plus badge.
engine::RgbaImage titleCreate() {
    UiPainter p(200, 96);
    car(p, {-20, -6}, 140, {110, 170, 240, 255}, true);
    // Painted after the car because the badge overlaps its nose, which reaches x 67.
    p.disc({66, 24}, 26, kGreen);
    p.box({66, 24}, {14, 4.5f}, 3, kWhite);
    p.box({66, 24}, {4.5f, 14}, 3, kWhite);
    return p.take();
}

engine::RgbaImage draw(CreationSprite s) {
    switch (s) {
        case CreationSprite::Create: return create();
        case CreationSprite::Edit: return edit();
        case CreationSprite::Complete: return complete();
        case CreationSprite::Back: return back();
        case CreationSprite::Up: return upDown(true);
        case CreationSprite::Down: return upDown(false);
        case CreationSprite::Delete: return deleteButton();
        case CreationSprite::Go: return go();
        case CreationSprite::PagePrev: return page(false);
        case CreationSprite::PageNext: return page(true);
        case CreationSprite::HeaderBar: return headerBar();
        case CreationSprite::FooterBar: return footerBar();
        case CreationSprite::Grid: return grid();
        case CreationSprite::RailRow: return railRow();
        case CreationSprite::ScrollTrack: return scrollTrack();
        case CreationSprite::ScrollHandle: return scrollHandle();
        case CreationSprite::ChooserCell: return chooserCell();
        case CreationSprite::TitleFirst: return titleFirst();
        case CreationSprite::TitleNext: return titleNext();
        case CreationSprite::TitleCreate: return titleCreate();
        case CreationSprite::Count: break;
        default: break;
    }
    // Only stage cards are meant to get here. Their enum values must follow one another: Stage1
    // gives card 1, Stage8 card 8.
    const int n = static_cast<int>(s) - static_cast<int>(CreationSprite::Stage1) + 1;
    return drawStageCard(n);
}

// Borders must be wider than the rounded corners drawn above, so change the two together. Pictures
// without a case get 0 and are not sliced.
glm::ivec4 borderOf(CreationSprite s) {
    switch (s) {
        case CreationSprite::HeaderBar:
        case CreationSprite::FooterBar:
        case CreationSprite::ChooserCell: return glm::ivec4(30);
        case CreationSprite::ScrollTrack:
        case CreationSprite::ScrollHandle: return {14, 30, 14, 30};
        default: return glm::ivec4(0);
    }
}

}  // namespace

// A value outside the enum gives an empty name instead of reading past the table.
const char* creationSpriteName(CreationSprite sprite) {
    const int i = static_cast<int>(sprite);
    return i >= 0 && i < static_cast<int>(CreationSprite::Count) ? kNames[i] : "";
}

// Gives the "atlas/name" path; a value outside the enum leaves just the atlas and the slash.
std::string creationSprite(CreationSprite sprite) { return std::string(kCreationAtlas) + "/" + creationSpriteName(sprite); }

// Stage numbers count from 1 and are held to the cards that exist: 0 gives Stage1, 12 gives
// Stage8.
CreationSprite stageCardSprite(int stageNumber) {
    const int n = stageNumber < 1 ? 1 : stageNumber > 8 ? 8 : stageNumber;
    return static_cast<CreationSprite>(static_cast<int>(CreationSprite::Stage1) + n - 1);
}

// Paints and adds one picture without packing, so a caller can spread the painting over several
// steps and pack at the end.
void addCreationPicture(engine::TextureAtlas& atlas, CreationSprite sprite) {
    atlas.add(creationSpriteName(sprite), draw(sprite), borderOf(sprite));
}

// Passes on the result of build, with 2048 as the largest atlas size allowed.
bool packCreationAtlas(engine::TextureAtlas& atlas) { return atlas.build(2048); }

std::shared_ptr<engine::TextureAtlas> buildCreationAtlas() {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    for (int i = 0; i < static_cast<int>(CreationSprite::Count); ++i) addCreationPicture(*atlas, static_cast<CreationSprite>(i));
    packCreationAtlas(*atlas);
    return atlas;
}

// Later calls share the first atlas and paint nothing again.
std::shared_ptr<const engine::TextureAtlas> registerCreationArt(engine::TextureLibrary& library) {
    if (auto kept = library.atlas(kCreationAtlas)) return kept;
    auto atlas = buildCreationAtlas();
    library.addAtlas(kCreationAtlas, atlas);
    return atlas;
}

}  // namespace Velorin::Kivuto
