/*
 * Builds what scenes share on top of their own layout: a pool of tap bursts and the full-screen
 * cover, and paints the cover's train in code. The builders only create nodes and store sprite
 * names, so the atlases behind those names must be in the texture library for the pictures to
 * show: the train comes from the cover's own atlas, the star and sparks from the play interface's.
 * The bursts get their components here, while the cover is returned as bare parts for a transition
 * to animate.
 */
#include "content/ui/scene_chrome.h"

#include "content/ui/play_interface_art.h"
#include "content/ui/ui_painter.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/tap_effect.h"
#include "presentation/tap_effects.h"

namespace Velorin::Kivuto {
namespace {

using engine::Image;
using engine::Node;
using engine::RectTransform;
using engine::Rgba8;

// Used both to store the picture and to form its sprite name, so the two cannot drift apart.
constexpr const char* kTrainName = "LoadingTrain";
constexpr glm::vec4 kSky{0.55f, 0.80f, 0.98f, 1.0f};  // the play interface's sky
constexpr glm::vec4 kLetter{0.16f, 0.27f, 0.55f, 1.0f};
// Must hold exactly kCoverLetters entries: a shorter list would compile and leave null pointers
// for the letter loop to use.
constexpr const char* kLetters[kCoverLetters] = {"L", "O", "A", "D", "I", "N", "G", ".", ".", "."};

// Leaves the anchors as they are, so pos counts from the node's existing anchor point.
RectTransform* place(Node* n, glm::vec2 pos, glm::vec2 size) {
    RectTransform* rt = RectTransform::of(n);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Takes the full "atlas/name" string, so it serves pictures from either atlas. These are
// decoration, hence raycastTarget is off.
Node* sprite(Node& parent, const char* name, const std::string& spriteName, glm::vec2 size) {
    Node* n = parent.addChild(name);
    place(n, {0, 0}, size);
    auto* img = n->addComponent<Image>();
    img->sprite = spriteName;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return n;
}

// A little locomotive seen from the side, facing right: boiler, cab, chimney and wheels.
engine::RgbaImage loadingTrain() {
    UiPainter p(340, 210);
    const Rgba8 body{236, 96, 72, 255}, cab{250, 196, 64, 255}, dark{48, 54, 84, 255}, glass{200, 236, 255, 255};
    const Rgba8 white{255, 255, 255, 255};
    // Boxes are given as centre and half size, so the cab spans x -128 to -12 and y -36 to 76.
    // Later shapes cover earlier ones: the roof starts at y 73 and overlaps the cab by 3, leaving
    // no gap.
    p.box({-70, 20}, {58, 56}, 14, cab);                   // cab
    p.box({-70, 82}, {64, 9}, 8, dark);                    // cab roof
    p.box({-70, 34}, {34, 26}, 8, glass);                  // cab window
    p.box({40, 4}, {98, 40}, 36, body);                    // boiler
    p.box({90, 62}, {16, 26}, 6, dark);                    // chimney
    p.box({90, 92}, {22, 8}, 6, dark);                     // chimney hat
    p.disc({30, 50}, 14, cab);                             // dome
    p.box({10, -44}, {140, 10}, 6, dark);                  // frame
    for (float x : {-90.0f, -30.0f, 40.0f, 100.0f}) {
        p.disc({x, -58}, 26, dark);
        p.disc({x, -58}, 10, white);
    }
    p.disc({140, 10}, 10, {255, 240, 150, 255});           // lamp
    return p.take();
}

}  // namespace

// Makes nine pictures, all starting at the centre, then adds the TapEffect. The sparks are named
// from 1: White1 to White4, Blue1 to Blue4.
Node* buildTapEffect(Node& parent, const char* name) {
    Node* n = parent.addChild(name);
    place(n, {0, 0}, {96, 96});
    // Sparks under the star, so the star stays on top.
    for (int i = 1; i <= 4; ++i) sprite(*n, ("White" + std::to_string(i)).c_str(), playSprite(PlaySprite::SparkWhite), {36, 36});
    for (int i = 1; i <= 4; ++i) sprite(*n, ("Blue" + std::to_string(i)).c_str(), playSprite(PlaySprite::SparkBlue), {30, 30});
    Node* star = sprite(*n, "BigStar", playSprite(PlaySprite::TapStar), {64, 64});
    RectTransform::of(star)->scale = glm::vec3(1.0f);
    n->addComponent<TapEffect>();
    return n;
}

// All bursts share the same node name, so reach them through the tapEffects list. A size of 0
// gives an empty pool.
TapEffects* buildTapEffectPool(Node& canvasRoot, int size) {
    // Bursts go over everything and never take touches.
    Node* pool = canvasRoot.addChild("TapEffects");
    RectTransform::of(pool)->stretch();
    pool->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* effects = pool->addComponent<TapEffects>();
    for (int i = 0; i < size; ++i) effects->tapEffects.push_back(buildTapEffect(*pool)->getComponent<TapEffect>());
    return effects;
}

// Starts as plain opaque sky: train and text exist but have alpha 0 until something raises it.
CoverLayout buildCoverLayout(Node& canvasRoot) {
    CoverLayout c;
    c.root = canvasRoot.addChild("Transition");
    RectTransform::of(c.root)->stretch();
    c.root->addComponent<Image>()->color = kSky;
    c.root->addComponent<engine::CanvasGroup>();

    // The train bobs by a few units over its place; the letters hop from height 0.
    Node* holder = c.root->addChild("TrainPlace");
    // The holder carries the position, so the animation can move the train around its own zero
    // without knowing where it stands on the screen.
    place(holder, {0, 60}, {320, 198});
    Node* train = sprite(*holder, "Train", coverTrainSprite(), {320, 198});
    c.train = RectTransform::of(train);
    c.train->anchoredPosition = {0, 4.7f};
    train->addComponent<engine::CanvasGroup>()->alpha = 0.0f;

    Node* text = c.root->addChild("Text");
    c.text = place(text, {0, -90}, {600, 90});
    text->addComponent<engine::CanvasGroup>()->alpha = 0.0f;
    constexpr float kStep = 54.0f;
    for (int i = 0; i < kCoverLetters; ++i) {
        Node* letter = text->addChild(kLetters[i]);
        // Centres the row on the text node: with ten letters i runs from -4.5 to 4.5 steps, so x
        // goes from -243 to 243. Use words by index to find a letter, since the three dots share
        // one name.
        c.words[static_cast<std::size_t>(i)] = place(letter, {(i - (kCoverLetters - 1) * 0.5f) * kStep, 0}, {60, 90});
        auto* t = letter->addComponent<engine::Text>(kLetters[i]);
        t->fontSize = 72;
        t->color = kLetter;
        t->alignment = engine::TextAnchor::MiddleCenter;
    }
    return c;
}

std::string coverTrainSprite() { return std::string(kCoverAtlas) + "/" + kTrainName; }

// Returns before any painting when the atlas is already there, so repeated calls cost little. The
// picture has to be added before the atlas is built.
void registerCoverArt(engine::TextureLibrary& library) {
    if (library.atlas(kCoverAtlas)) return;
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add(kTrainName, loadingTrain());
    atlas->build(512);
    library.addAtlas(kCoverAtlas, atlas);
}

}  // namespace Velorin::Kivuto
