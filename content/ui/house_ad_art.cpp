/*
 * Paints the house ads' pictures in code, packs them into two atlases and builds three node trees
 * from them: banner, full-screen card and short film. Each template first registers the atlases it
 * needs, then fills the root it is given; the two full-screen ones also pick a random train.
 * houseAdSprite ties the halves together by turning a bare picture name into the name with its
 * atlas prefix. The trees hold starting positions, and the node names are the contract with the
 * view that moves them, so renaming a node here breaks that view.
 */
#include "content/ui/house_ad_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "content/ui/ui_painter.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "play/catalogue/train_define.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {
namespace {

using engine::Image;
using engine::Node;
using engine::RectTransform;
using engine::Rgba8;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kInk{40, 58, 110, 255};
constexpr Rgba8 kGlass{70, 110, 170, 255};
constexpr Rgba8 kIron{62, 66, 82, 255};
constexpr Rgba8 kGold{255, 204, 64, 255};
constexpr glm::vec4 kTitleColour{0.16f, 0.27f, 0.55f, 1.0f};

// --- pictures ---------------------------------------------------------------------------

// The train is three layers so that one drawing serves every catalogue row: a white body
// and a white stripe that the layout tints, and the untinted windows, wheels and lamp.
constexpr int kTrainW = 480, kTrainH = 170;

// Signed distance to the outline, negative inside; the smaller of two distances joins the shapes.
// The car spans x -225 to 185 and the nose 90 to 230, so they overlap well, and both end at y =
// -48, which gives the train a level underside. The picture reaches 240 to either side, leaving
// room for the soft edge.
float sdTrainBody(glm::vec2 p) {
    // A long car with a rounded, sloping nose on the right.
    const float car = UiPainter::sdBox(p, {-20, 8}, {205, 56}, 22);
    const float nose = UiPainter::sdBox(p, {160, 2}, {70, 50}, 46);
    return std::min(car, nose);
}

engine::RgbaImage trainBody() {
    UiPainter p(kTrainW, kTrainH);
    p.fillGradient(sdTrainBody, kWhite, {214, 214, 222, 255});
    return p.take();
}

engine::RgbaImage trainStripe() {
    UiPainter p(kTrainW, kTrainH);
    // The larger of two distances keeps what lies inside both shapes, so the band from y -25 to -7
    // is cut off along the train's outline, nose included. A change to the body carries over to
    // the stripe.
    p.fill([](glm::vec2 q) { return std::max(sdTrainBody(q), UiPainter::sdBox(q, {0, -16}, {240, 9}, 0)); }, kWhite);
    return p.take();
}

engine::RgbaImage trainDetails() {
    UiPainter p(kTrainW, kTrainH);
    // Window centres run from -190 to 58 in steps of 62, so the last one ends at 78, clear of the
    // front window that starts at 150.
    for (int i = 0; i < 5; ++i) p.box({-190.0f + 62.0f * i, 26}, {20, 17}, 6, kGlass);
    p.polygon({{150, 10}, {205, 10}, {175, 48}, {150, 48}}, kGlass);       // front window
    p.box({-25, 50}, {180, 5}, 3, {255, 255, 255, 110});                   // roof light
    p.box({0, -52}, {195, 7}, 3, kIron);                                   // under-frame
    // The wheels reach down to y = -83, two pixels above the picture's edge at -85. The layouts
    // count on this when they set a train on its rails.
    for (float x : {-170.0f, -118.0f, 92.0f, 144.0f}) {
        p.disc({x, -64}, 19, kIron);
        p.disc({x, -64}, 7, {200, 204, 214, 255});
    }
    p.disc({214, -20}, 8, {255, 244, 170, 255});                           // lamp
    return p.take();
}

engine::RgbaImage skyGradient(Rgba8 top, Rgba8 bottom) {
    UiPainter p(8, 256);
    // A distance of -1 everywhere means every pixel is inside, so the gradient fills the whole
    // picture. The colour changes just from top to bottom, so 8 pixels of width are enough to
    // stretch across a screen.
    p.fillGradient([](glm::vec2) { return -1.0f; }, top, bottom);
    return p.take();
}

engine::RgbaImage card() {
    // Two boxes, one inside the other, leave a rim 8 pixels wide. The outer corner radius of 44
    // plus the 2 pixel margin stays within the 56 pixel border given in kScreenPictures, so
    // slicing doesn't stretch the round corners; a larger radius needs a larger border.
    UiPainter p(160, 160);
    p.box({0, 0}, {78, 78}, 44, {255, 196, 72, 255});
    p.box({0, 0}, {70, 70}, 38, {255, 251, 238, 255});
    return p.take();
}

engine::RgbaImage closeButton() {
    UiPainter p(128);
    p.disc({0, 0}, 62, kInk);
    p.disc({0, 0}, 54, kWhite);
    p.stroke({-20, -20}, {20, 20}, 11, kInk);
    p.stroke({-20, 20}, {20, -20}, 11, kInk);
    return p.take();
}

engine::RgbaImage star() {
    UiPainter p(128);
    p.polygon(UiPainter::starPoints({0, 0}, 5, 62, 27), {214, 150, 30, 255});
    // The gold star is smaller and sits 2 pixels higher than the dark one behind it, so the rim is
    // heavier below.
    p.polygon(UiPainter::starPoints({0, 2}, 5, 52, 23), kGold);
    return p.take();
}

// Rails seen from the side, repeated along a strip: a sleeper under a length of rail that
// joins the next tile's.
engine::RgbaImage railTile() {
    UiPainter p(48, 20);
    p.box({0, -3}, {15, 6}, 2, {150, 104, 70, 255});
    // The rail is 52 pixels long on a tile 48 wide. Running 2 pixels past both sides keeps its
    // soft ends off the picture, so repeated tiles show no seam.
    p.box({0, 6}, {26, 3}, 0, {120, 128, 146, 255});
    return p.take();
}

engine::RgbaImage hills() {
    UiPainter p(1024, 300);
    auto hill = [](float amplitude, float base, float k, float phase) {
        // Negative below the wave, so everything under the curve is filled. The values are
        // captured by copy because the returned function outlives this call's parameters.
        return [=](glm::vec2 q) { return q.y - (base + amplitude * std::sin(q.x * k + phase)); };
    };
    // The back hill's crest moves between y 0 and 80 and the front one's between -68 and -12, so
    // painting the front second still leaves a band of the back hill in view.
    p.fill(hill(40, 40, 0.008f, 0.5f), {140, 206, 120, 255});
    p.fill(hill(28, -40, 0.012f, 2.0f), {104, 182, 96, 255});
    return p.take();
}

engine::RgbaImage cloud() {
    UiPainter p(220, 110);
    // Each vec3 holds a disc's centre in x and y and its radius in z. The overlapping discs merge
    // because they share one solid colour.
    for (glm::vec3 c : {glm::vec3(-55, -12, 36), glm::vec3(0, 8, 46), glm::vec3(55, -10, 38), glm::vec3(0, -22, 30)})
        p.disc({c.x, c.y}, c.z, kWhite);
    return p.take();
}

engine::RgbaImage puff() {
    UiPainter p(64);
    p.disc({0, 0}, 28, {255, 255, 255, 230});
    return p.take();
}

engine::RgbaImage disc(Rgba8 colour) {
    UiPainter p(128);
    p.disc({0, 0}, 60, colour);
    return p.take();
}

// --- layout helpers -------------------------------------------------------------------------

RectTransform* place(Node* n, glm::vec2 pos, glm::vec2 size) {
    // Anchors and pivot are left as they are; callers that hang a node from an edge set those
    // themselves.
    RectTransform* rt = RectTransform::of(n);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* picture(Node& parent, const char* name, const char* sprite, glm::vec2 pos, glm::vec2 size) {
    Node* n = parent.addChild(name);
    place(n, pos, size);
    auto* img = n->addComponent<Image>();
    // Takes the bare picture name and adds the page prefix here. Touches are turned off so that
    // these pictures don't catch taps meant for the backdrop or the close button.
    img->sprite = houseAdSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// The three layers of a catalogue train, each filling the node with the picture's shape.
void trainLayers(Node& t, int trainIndex) {
    const HouseTrainColours colours = houseTrainColours(trainIndex);
    struct Layer {
        const char* name;
        const char* sprite;
        glm::vec4 colour;
    };
    // Drawn in this order, so the stripe lies over the body and the windows and wheels over both.
    // White as the colour of the details leaves their painted colours unchanged.
    const Layer layers[] = {{"Body", "TrainBody", colours.body},
                            {"Stripe", "TrainStripe", colours.stripe},
                            {"Details", "TrainDetails", glm::vec4(1.0f)}};
    for (const Layer& l : layers) {
        Image* img = picture(t, l.name, l.sprite, {0, 0}, {0, 0});
        RectTransform::of(img->node())->stretch();
        // The three pictures have the same size, 480 by 170, so they are fitted alike and stay in
        // register whatever the node's shape.
        img->preserveAspect = true;
        img->color = l.colour;
    }
}

Node* train(Node& parent, const char* name, glm::vec2 pos, glm::vec2 size, int trainIndex) {
    Node* t = parent.addChild(name);
    place(t, pos, size);
    trainLayers(*t, trainIndex);
    return t;
}

void fullScreenBackdrop(Node& root, const char* sky) {
    RectTransform::of(&root)->stretch();
    auto* back = root.addComponent<Image>();
    back->sprite = houseAdSprite(sky);
    back->raycastTarget = true;  // nothing behind the ad takes a touch
}

// Anchored to the top right corner with its centre 80 units in from both edges; at 120 wide that
// leaves a margin of 20. No click handler is added here. The layouts call this last, which puts
// the button over the rest.
void closeButton(Node& root) {
    Node* close = root.addChild("Close");
    RectTransform* rt = place(close, {-80, -80}, {120, 120});
    rt->setAnchors({1, 1}, {1, 1});
    close->addComponent<Image>()->sprite = houseAdSprite("Close");
    close->addComponent<engine::Button>();
}

// Gives a star count from 1 to 3: an index without a row gives 1, a stored 0 becomes 1 and a
// stored 5 becomes 3.
int rarityOf(int trainIndex) {
    const auto& rows = TrainDefine::Instance().trainParams;
    if (trainIndex < 0 || trainIndex >= static_cast<int>(rows.size())) return 1;
    return std::clamp(rows[static_cast<std::size_t>(trainIndex)].rarity, 1, 3);
}

// An empty catalogue gives 0, which the layouts can take: rarityOf then answers 1, and the colours
// are worked out from the number alone.
int randomTrain(engine::World& world) {
    const int count = static_cast<int>(TrainDefine::Instance().trainParams.size());
    return count > 0 ? world.random().range(0, count) : 0;
}


// The two pages: the banner, which stays up through play, carries only what it draws; the
// full-screen ads' skies, hills and cards come when one of them is first shown.
struct Picture {
    const char* name;
    // A plain function pointer, so the table costs no painting until its page is registered.
    // Lambdas in the tables must therefore capture nothing.
    engine::RgbaImage (*draw)();
    glm::ivec4 border{0};
};
const Picture kBannerPictures[] = {
    {"TrainBody", trainBody},
    {"TrainStripe", trainStripe},
    {"TrainDetails", trainDetails},
    {"BannerBack", [] { return skyGradient({236, 250, 240, 255}, {196, 236, 214, 255}); }},
    {"Star", star},
    {"Rail", railTile},
};
// The table a picture stands in decides its atlas prefix, since houseAdSprite searches this one.
// Moving an entry between the tables moves its sprite name too, and a name must not stand in both.
const Picture kScreenPictures[] = {
    {"Sky", [] { return skyGradient({110, 184, 248, 255}, {214, 240, 255, 255}); }},
    {"FilmSky", [] { return skyGradient({255, 196, 140, 255}, {255, 240, 206, 255}); }},
    {"Card", card, {56, 56, 56, 56}},
    {"Close", closeButton},
    {"Hills", hills},
    {"Cloud", cloud},
    {"Puff", puff},
    {"Sun", [] { return disc({255, 214, 90, 255}); }},
};

template <std::size_t N>
void registerPage(engine::TextureLibrary& library, const char* atlasName, const Picture (&pictures)[N]) {
    // Painting happens once per library: later calls find the atlas and return before any picture
    // is drawn, so templates can call this on every build.
    if (library.atlas(atlasName)) return;
    auto atlas = std::make_shared<engine::TextureAtlas>();
    for (const Picture& p : pictures) atlas->add(p.name, p.draw(), p.border);
    // The atlas is built after the last picture is added and before the library receives it.
    atlas->build(2048);
    library.addAtlas(atlasName, atlas);
}

}  // namespace

std::string houseAdSprite(const char* name) {
    // Compares the text, not the pointers. A name missing from the screen table falls to the
    // banner page unchecked: "Cloud" gives "HouseAdScreens/Cloud", "Rail" gives "HouseAdUI/Rail",
    // and so would a misspelt "Clowd" get the banner's prefix.
    const bool screen = std::any_of(std::begin(kScreenPictures), std::end(kScreenPictures),
                                    [&](const Picture& p) { return std::string_view(p.name) == name; });
    return std::string(screen ? kHouseAdScreenAtlas : kHouseAdAtlas) + "/" + name;
}

HouseTrainColours houseTrainColours(int trainIndex) {
    // Hues spread by the golden ratio, so neighbouring rows never look alike.
    const float h = std::fmod(0.07f + 0.618034f * static_cast<float>(std::max(0, trainIndex)), 1.0f);
    // Hue is counted in turns from 0 to 1. For hue 0, k is (3, 1, 1); less 1 and clamped it
    // becomes (1, 0, 0), pure red. Then s blends that from white and v darkens it.
    auto hsv = [](float hue, float s, float v) {
        const glm::vec3 k = glm::abs(glm::fract(glm::vec3(hue) + glm::vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f -
                                     glm::vec3(3.0f));
        return glm::vec4(v * glm::mix(glm::vec3(1.0f), glm::clamp(k - glm::vec3(1.0f), 0.0f, 1.0f), s), 1.0f);
    };
    // The stripe's hue lies half a turn from the body's, on the opposite side of the colour wheel:
    // 0.07 gives 0.57, and 0.688 wraps to 0.188.
    return {hsv(h, 0.62f, 0.95f), hsv(std::fmod(h + 0.5f, 1.0f), 0.75f, 0.85f)};
}

void registerHouseAdBannerArt(engine::TextureLibrary& library) {
    registerPage(library, kHouseAdAtlas, kBannerPictures);
}

// Both pages are needed, because the full-screen layouts borrow the train layers, the star and the
// rails from the banner's page.
void registerHouseAdArt(engine::TextureLibrary& library) {
    registerHouseAdBannerArt(library);
    registerPage(library, kHouseAdScreenAtlas, kScreenPictures);
}

// --- layouts ------------------------------------------------------------------------------

void buildHouseAdBanner(Node& root) {
    RectTransform* rt = RectTransform::of(&root);
    // Anchored along the whole bottom edge, so a width of 0 in sizeDelta means exactly the
    // parent's width, and the pivot at the foot lets the height grow upward.
    rt->setAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0.0f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 60};  // the view keeps the banner's height in pixels
    auto* back = root.addComponent<Image>();
    back->sprite = houseAdSprite("BannerBack");
    back->raycastTarget = true;  // a tap on the strip goes nowhere, and not through it

    Node* rail = root.addChild("Rail");
    RectTransform* railRt = RectTransform::of(rail);
    // Both anchors sit at 8% of the strip's height, so the rail keeps its place when the view
    // changes that height. Its own height of 20 matches the tile picture, giving a single row of
    // tiles.
    railRt->setAnchors({0, 0.08f}, {1, 0.08f});
    railRt->pivot = {0.5f, 0.0f};
    railRt->sizeDelta = {0, 20};
    auto* railImg = rail->addComponent<Image>();
    railImg->sprite = houseAdSprite("Rail");
    railImg->type = Image::Type::Tiled;
    railImg->raycastTarget = false;

    for (float x : {0.18f, 0.5f, 0.82f}) {
        Node* s = root.addChild("Sparkle");
        RectTransform* srt = RectTransform::of(s);
        // The anchors span 45% of the height and sizeDelta adds nothing, so in a strip of 60 a
        // star is 27 high.
        srt->setAnchors({x, 0.35f}, {x, 0.8f});  // as tall as the strip allows
        srt->sizeDelta = {30, 0};
        auto* img = s->addComponent<Image>();
        img->sprite = houseAdSprite("Star");
        img->preserveAspect = true;
        img->raycastTarget = false;
        img->color = {1, 1, 1, 0.6f};
    }
    // The train fills the strip's height; the view runs it along.
    Node* t = root.addChild("Train");
    RectTransform* trt = RectTransform::of(t);
    // Spans 80% of the strip: at a height of 60 the train is 48 high and about 136 wide. Above a
    // height of about 80 the width of 180 becomes the limit, and the train stops growing.
    trt->setAnchors({0.5f, 0.12f}, {0.5f, 0.92f});
    trt->sizeDelta = {180, 0};
    // A fixed number is enough here, since the colours come from the index without reading the
    // catalogue.
    trainLayers(*t, 3);
}

void buildHouseAdInterstitial(Node& root, int trainIndex, bool japanese) {
    fullScreenBackdrop(root, "Sky");
    picture(root, "Cloud1", "Cloud", {-470, 250}, {220, 110});
    picture(root, "Cloud2", "Cloud", {480, -250}, {180, 90});

    Node* cardNode = root.addChild("Card");
    place(cardNode, {0, -10}, {900, 580});
    auto* cardImg = cardNode->addComponent<Image>();
    cardImg->sprite = houseAdSprite("Card");
    cardImg->type = Image::Type::Sliced;
    cardImg->raycastTarget = false;

    const int stars = rarityOf(trainIndex);
    Node* starRow = cardNode->addChild("Stars");
    place(starRow, {0, 205}, {300, 70});
    // Centres the row for its count: three stars stand at x = -78, 0 and 78, two at -39 and 39,
    // and one at 0. At 70 wide they keep a gap of 8.
    for (int i = 0; i < stars; ++i)
        picture(*starRow, "Star", "Star", {(static_cast<float>(i) - 0.5f * static_cast<float>(stars - 1)) * 78.0f, 0},
                {70, 70});

    Node* rails = cardNode->addChild("Rail");
    place(rails, {0, -92}, {700, 20});
    auto* railImg = rails->addComponent<Image>();
    railImg->sprite = houseAdSprite("Rail");
    railImg->type = Image::Type::Tiled;
    railImg->raycastTarget = false;
    // Added after the rails, so the wheels are drawn over them. At a scale of 1.375 the wheels end
    // about 114 below the train's centre, near y = -94, inside the rail strip from -102 to -82.
    train(*cardNode, "Train", {0, 20}, {660, 234}, trainIndex);

    Node* title = cardNode->addChild("Title");
    place(title, {0, -190}, {860, 90});
    auto* text = title->addComponent<engine::Text>(japanese ? "あたらしい でんしゃが まってるよ" : "New trains are waiting");
    text->fontSize = 58;
    text->color = kTitleColour;
    text->alignment = engine::TextAnchor::MiddleCenter;

    closeButton(root);
}

void buildHouseAdRewardedFilm(Node& root, int trainIndex) {
    fullScreenBackdrop(root, "FilmSky");
    // The moving scenery sits under its own stretched node, while the progress bar, star and close
    // button hang on the root after it and so are drawn above it.
    Node* film = root.addChild("Film");
    RectTransform::of(film)->stretch();
    picture(*film, "Sun", "Sun", {-420, 200}, {150, 150});
    picture(*film, "Cloud1", "Cloud", {120, 250}, {220, 110});
    picture(*film, "Cloud2", "Cloud", {520, 160}, {160, 80});

    // The width of 0 makes sense together with the anchors set below: spanning the bottom edge,
    // they make the hills as wide as the screen.
    Image* hillsImg = picture(*film, "Hills", "Hills", {0, 0}, {0, 330});
    RectTransform* hrt = RectTransform::of(hillsImg->node());
    hrt->setAnchors({0, 0}, {1, 0});
    hrt->pivot = {0.5f, 0.0f};

    Image* railImg = picture(*film, "Rail", "Rail", {0, 158}, {0, 20});
    RectTransform* rrt = RectTransform::of(railImg->node());
    rrt->setAnchors({0, 0}, {1, 0});
    rrt->pivot = {0.5f, 0.0f};
    railImg->type = Image::Type::Tiled;

    // Rails from 150 to 178 above the bottom; the wheels sit on them.
    for (int i = 1; i <= 3; ++i) {
        // Transparent until the view raises the group's alpha, and added before the train so that
        // the puffs rise from behind it.
        Image* p = picture(*film, ("Smoke" + std::to_string(i)).c_str(), "Puff", {0, 0}, {70, 70});
        p->node()->addComponent<engine::CanvasGroup>()->alpha = 0.0f;
    }
    // Rails are measured from the bottom edge but the train from the middle, so -375 stands for
    // the bottom of a canvas 750 units high. The sum is -119; the wheels end about 81 lower, some
    // 175 above the bottom and just under the rail strip's top at 178.
    train(*film, "Train", {0, -375 + 178 + 78}, {470, 166}, trainIndex);

    Node* progress = root.addChild("Progress");
    RectTransform* prt = place(progress, {0, -60}, {620, 30});
    prt->setAnchors({0.5f, 1}, {0.5f, 1});
    auto* frame = progress->addComponent<Image>();
    frame->color = {0.16f, 0.27f, 0.55f, 0.35f};
    frame->raycastTarget = false;
    Node* fill = progress->addChild("Fill");
    RectTransform::of(fill)->stretch();
    auto* fillImg = fill->addComponent<Image>();
    // Image colours run from 0 to 1, so the byte colour is divided by 255: 255, 204, 64 becomes
    // about 1, 0.8, 0.25.
    fillImg->color = glm::vec4(kGold) / 255.0f;
    fillImg->type = Image::Type::Filled;
    fillImg->fillMethod = Image::FillMethod::Horizontal;
    // Starts empty; the view fills the bar from here through the fill amount, leaving the node's
    // size alone.
    fillImg->setFillAmount(0.0f);
    fillImg->raycastTarget = false;

    picture(root, "Star", "Star", {0, 150}, {240, 240});
    closeButton(root);
}

void registerHouseAdTemplates(engine::World& world) {
    // The templates keep this pointer and run later, so the world must outlive them. withArt is
    // copied into the lambdas for the same reason: the local one is gone once this function
    // returns.
    engine::World* w = &world;
    auto withArt = [w] {
        if (auto* r = w->service<engine::Renderer>()) registerHouseAdArt(r->textures());
    };
    auto& templates = world.templates();
    templates.add("HouseAdBanner", [w](Node& root) {
        // Without a renderer the pictures are skipped but the tree is still built, so the view
        // finds its nodes. The banner registers its own page and leaves the larger screen page
        // unpainted.
        if (auto* r = w->service<engine::Renderer>()) registerHouseAdBannerArt(r->textures());
        buildHouseAdBanner(root);
    });
    templates.add("HouseAdInterstitial", [w, withArt](Node& root) {
        withArt();
        // The train and the language are read inside the lambda, on each build, not when the
        // templates are registered.
        buildHouseAdInterstitial(root, randomTrain(*w), PlatformUtility::isJP());
    });
    templates.add("HouseAdRewardedFilm", [w, withArt](Node& root) {
        withArt();
        buildHouseAdRewardedFilm(root, randomTrain(*w));
    });
}

}  // namespace Velorin::Kivuto
