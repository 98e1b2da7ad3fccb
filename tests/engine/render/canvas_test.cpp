/*
 * Renders small scenes to an image and compares single pixels with colours worked out by hand. The
 * fixture sets up a world with one camera and one canvas; a test adds nodes, calls frame(w) and
 * reads the result through at() or a local px() that turns canvas units into pixels. Settings
 * changed between two frame() calls show up in the second image. Canvas elements, world sprites,
 * particles and render targets all go through this same route. Tests that give the renderer an
 * atlas or a font take it away again at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/raw_image.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gl_fixture.h"

namespace {

using engine::Rgba8;
using test::colorDiff;

// Equals the camera's clear colour set in SetUp(), so a pixel that matches it has had nothing
// drawn over it. The two must be changed together.
constexpr Rgba8 kBack{0, 0, 64, 255};

// Canvas matched by height: 750 canvas units fill 120 pixels, so one unit is 0.16 px.
class CanvasTest : public test::GlTest {
protected:
    void SetUp() override {
        test::GlTest::SetUp();
        auto* camNode = w.sceneRoot().addChild("Camera");
        auto* cam = camNode->addComponent<engine::Camera>();
        cam->clearColor = {0, 0, 64 / 255.0f, 1};
        camNode->setPosition({0, 0, -10});
        canvasNode = w.sceneRoot().addChild("Canvas");
        canvasNode->addComponent<engine::Canvas>();
    }
    // Adds a child of parent with a plain coloured rectangle, placed and sized in canvas units.
    // The Image is returned so that a test can go on to set its sprite, type or fill.
    engine::Image* image(engine::Node* parent, const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
        engine::Node* n = parent->addChild(name);
        auto* rt = engine::RectTransform::of(n);
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        auto* img = n->addComponent<engine::Image>();
        img->color = color;
        return img;
    }
    // Image pixel at a canvas point (origin at the centre, y up).
    Rgba8 at(const engine::RgbaImage& img, glm::vec2 canvasPoint) {
        // k is 120 / 750 = 0.16, so canvas point (150, 0) is read 24 px right of the centre. y is
        // subtracted because image rows run downwards while canvas y runs up.
        const float k = kHeight / 750.0f;
        return img.at(int(kWidth / 2 + canvasPoint.x * k), int(kHeight / 2 - canvasPoint.y * k));
    }
    engine::World w;
    // Points into w's node tree, so it is usable only while w lives.
    engine::Node* canvasNode = nullptr;
};

TEST_F(CanvasTest, ImagesScaleWithTheScreenAndLaterSiblingsDrawOnTop) {
    image(canvasNode, "Back", {0, 0}, {400, 300}, {1, 0, 0, 1});
    image(canvasNode, "Front", {150, 0}, {200, 200}, {0, 1, 0, 1});
    const engine::RgbaImage img = frame(w);
    // Back spans x from -200 to 200 and Front from 50 to 250. The first point therefore sees only
    // red, and the second lies where both overlap and must be green.
    EXPECT_LE(colorDiff(at(img, {-150, 0}), {255, 0, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {150, 0}), {0, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {0, 250}), kBack), 2);
    // 400 canvas units are 64 pixels wide here.
    int red = 0;
    // The row 10 px below the centre is about 62 canvas units down, still inside both rectangles.
    // Red stays visible from -200 to 50, which is 250 units or 40 px.
    for (int x = 0; x < kWidth; ++x) red += colorDiff(img.at(x, kHeight / 2 + 10), {255, 0, 0, 255}) <= 2;
    EXPECT_NEAR(red, 0.16f * 250, 1);  // the green square covers red from x = 50 on
}

TEST_F(CanvasTest, OpacityGroupsMultiplyDownTheTree) {
    engine::Node* panel = canvasNode->addChild("Panel");
    engine::RectTransform::of(panel)->stretch();
    panel->addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    image(panel, "White", {0, 0}, {400, 300}, {1, 1, 1, 1});
    engine::RgbaImage img = frame(w);
    // Half of white over the background: red and green are 0.5 * 255, about 128, and blue is 0.5 *
    // 255 + 0.5 * 64, about 160.
    EXPECT_LE(colorDiff(at(img, {0, 0}), {128, 128, 160, 255}), 3);
    panel->getComponent<engine::CanvasGroup>()->alpha = 0.0f;
    img = frame(w);
    EXPECT_LE(colorDiff(at(img, {0, 0}), kBack), 2);
}

TEST_F(CanvasTest, FillAmountDrawsPartOfAGauge) {
    engine::Image* bar = image(canvasNode, "Bar", {0, 0}, {600, 200}, {1, 1, 0, 1});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    // The bar runs from -300 to 300, so a quarter fills -300 to -150. The point at -250 is inside
    // the fill and the one at -100 is past it.
    bar->setFillAmount(0.25f);
    engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(at(img, {-250, 0}), {255, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {-100, 0}), kBack), 2);

    bar->fillMethod = engine::Image::FillMethod::Radial360;
    bar->fillOrigin = 2;  // from the top, clockwise: a quarter covers the upper right
    bar->setFillAmount(0.25f);
    img = frame(w);
    // The three points lie in different quadrants of the bar. Only the upper right one may be lit,
    // which fixes both the starting side and the turning direction.
    EXPECT_LE(colorDiff(at(img, {200, 60}), {255, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {-200, 60}), kBack), 2);
    EXPECT_LE(colorDiff(at(img, {200, -60}), kBack), 2);
}

TEST_F(CanvasTest, NineSliceKeepsBordersAndStretchesTheMiddle) {
    engine::RgbaImage frameArt(24, 24, {255, 0, 0, 255});
    // Leaves a red rim 4 pixels wide around a white middle, the same width as the borders given to
    // the atlas, so a pixel's colour tells which slice it came from.
    frameArt.fillRect(4, 4, 16, 16, {255, 255, 255, 255});
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add("Frame", frameArt, {4, 4, 4, 4});
    ASSERT_TRUE(atlas->build());
    renderer_->textures().addAtlas("ui", atlas);
    // Borders of 4 sprite pixels are 4 canvas units; use a big frame so they show.
    engine::Image* f = image(canvasNode, "Frame", {0, 0}, {1000, 600}, {1, 1, 1, 1});
    f->sprite = "ui/Frame";
    f->type = engine::Image::Type::Sliced;
    // A reference height of 75 on 120 px gives 1.6 px a unit, ten times the fixture's usual scale.
    // at() assumes 750 units, so px() below takes its place.
    canvasNode->getComponent<engine::Canvas>()->referenceResolution = {1334.0f / 10, 75.0f};  // 1.6 px a unit
    // With 1.6 px per unit: the frame is 1600 x 960 px, larger than the screen; use 80 x 50.
    f->rectTransform()->sizeDelta = {80, 50};
    const engine::RgbaImage img = frame(w);
    auto px = [&](glm::vec2 unit) { return img.at(int(kWidth / 2 + unit.x * 1.6f), int(kHeight / 2 - unit.y * 1.6f)); };
    EXPECT_LE(colorDiff(px({0, 0}), {255, 255, 255, 255}), 2);
    // The frame's left edge is at -40 and the border ends at -36, so -38 lies in the middle of the
    // red. At the top the edge is at 25 and the border ends at 21, which puts 23 in the red too.
    EXPECT_LE(colorDiff(px({-38, 0}), {255, 0, 0, 255}), 2);   // left border, 2 units in
    EXPECT_LE(colorDiff(px({-25, 0}), {255, 255, 255, 255}), 2);  // past the border: middle
    EXPECT_LE(colorDiff(px({0, 23}), {255, 0, 0, 255}), 2);
    // This test and the tiled one both register an atlas as "ui". Clearing takes it out of the
    // renderer, so the name is free again.
    renderer_->textures().clear();
}

TEST_F(CanvasTest, MaskClipsChildrenAndTiledImagesRepeat) {
    // Two-pixel stripes: red then white, 8 sprite pixels (8 canvas units) a tile.
    engine::RgbaImage stripe(8, 8, {255, 0, 0, 255});
    // The right half of the tile turns white, so the colour at a point shows how far into a tile
    // it falls.
    stripe.fillRect(4, 0, 4, 8, {255, 255, 255, 255});
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add("Stripe", stripe);
    ASSERT_TRUE(atlas->build());
    renderer_->textures().addAtlas("ui", atlas);
    canvasNode->getComponent<engine::Canvas>()->referenceResolution = {1334.0f / 10, 75.0f};  // 1.6 px a unit
    auto px = [&](const engine::RgbaImage& img, glm::vec2 unit) {
        return img.at(int(kWidth / 2 + unit.x * 1.6f), int(kHeight / 2 - unit.y * 1.6f));
    };

    engine::Node* viewport = canvasNode->addChild("Viewport");
    engine::RectTransform::of(viewport)->sizeDelta = {40, 20};
    viewport->addComponent<engine::RectMask>();
    // The image spans 32 units left and right and 20 up and down, while the viewport shows only 20
    // and 10. The surplus on each side is what the mask has to cut off.
    engine::Image* tiles = image(viewport, "Tiles", {0, 0}, {64, 40}, {1, 1, 1, 1});
    tiles->sprite = "ui/Stripe";
    tiles->type = engine::Image::Type::Tiled;
    const engine::RgbaImage img = frame(w);
    // Tiles start at the image's left edge (-32), every 8 units: red for 4, then white.
    EXPECT_LE(colorDiff(px(img, {-18, 0}), {255, 255, 255, 255}), 2);  // 6 into the tile at -24
    EXPECT_LE(colorDiff(px(img, {-14, 0}), {255, 0, 0, 255}), 2);      // 2 into the tile at -16
    // 6 units into the tile that starts at -16, so white again: the pattern repeats with the full
    // tile width.
    EXPECT_LE(colorDiff(px(img, {-10, 0}), {255, 255, 255, 255}), 2);
    // Outside the 40 x 20 viewport nothing of the 64 x 40 image shows.
    EXPECT_LE(colorDiff(px(img, {-26, 0}), kBack), 2);
    EXPECT_LE(colorDiff(px(img, {0, 15}), kBack), 2);
    renderer_->textures().clear();
}

TEST_F(CanvasTest, TextDrawsGlyphsInsideItsRectangle) {
    // The environment variable, when set, points at the source tree; otherwise the font comes from
    // the asset path.
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    auto font = std::shared_ptr<engine::Font>(engine::Font::load(
        src ? std::string(src) + "/assets/fonts/kivuto-gothic.ttf" : engine::Files::assetPath("fonts/kivuto-gothic.ttf").string()));
    ASSERT_TRUE(font);
    renderer_->setFont(font);
    engine::Node* n = canvasNode->addChild("Label");
    auto* rt = engine::RectTransform::of(n);
    rt->sizeDelta = {600, 200};
    auto* t = n->addComponent<engine::Text>("はじめる");
    t->fontSize = 120;
    t->color = {1, 1, 1, 1};
    t->alignment = engine::TextAnchor::MiddleCenter;
    const engine::RgbaImage img = frame(w);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The threshold of 60 ignores pixels that differ only faintly from the background,
            // such as the soft edges of glyphs.
            const bool lit = colorDiff(img.at(x, y), kBack) > 60;
            // The 600 x 200 rectangle is 96 x 32 px at 0.16 px a unit, so it reaches 48 px to the
            // sides and 16 px up and down from the centre.
            const bool in = std::abs(x - kWidth / 2) <= 48 && std::abs(y - kHeight / 2) <= 16;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    renderer_->setFont(nullptr);
}

TEST_F(CanvasTest, SpriteTintAlphaAndGlowOutline) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add("Car", engine::RgbaImage(16, 16, {255, 255, 255, 255}));
    ASSERT_TRUE(atlas->build());
    engine::Node* n = w.sceneRoot().addChild("Car");
    auto* s = n->addComponent<engine::Sprite>(atlas, "Car");
    // The picture is 16 pixels wide, so 16 pixels per unit make the sprite exactly one world unit.
    s->pixelsPerUnit = 16.0f;  // one unit square at the origin
    auto* cam = w.sceneRoot().find("Camera")->getComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;  // 120 px for 6 units: the sprite is 20 px

    s->color = {1, 0, 0, 0.5f};
    engine::RgbaImage img = frame(w);
    // Half-transparent red over the background: 0.5 * 255 is about 128 for red, and half of the
    // background's 64 leaves 32 for blue.
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {128, 0, 32, 255}), 3);

    s->color = {0.4f, 0.4f, 0.4f, 1.0f};
    s->brightness = 2.0f;
    img = frame(w);
    // Brightness multiplies the tint: 0.4 * 2 * 255 = 204. The pixel just outside must stay
    // background, since no outline is set yet.
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {204, 204, 204, 255}), 3);
    const int justOutside = kWidth / 2 + 10 + 2;  // 2 px right of the right edge
    EXPECT_LE(colorDiff(img.at(justOutside, kHeight / 2), kBack), 2);

    s->brightness = 1.0f;
    s->outlineWidth = 4.0f;
    s->outlineColor = {1, 1, 0, 1};
    img = frame(w);
    // The same pixel that was background before now shows the outline, 2 px past the edge. 7 px
    // past the edge is beyond its reach.
    EXPECT_LE(colorDiff(img.at(justOutside, kHeight / 2), {255, 255, 0, 255}), 3);
    EXPECT_LE(colorDiff(img.at(kWidth / 2 + 10 + 7, kHeight / 2), kBack), 2);  // beyond the outline
    // The centre is back to 0.4 * 255 = 102, so the outline colour does not tint the sprite
    // itself.
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {102, 102, 102, 255}), 3);
}

TEST_F(CanvasTest, ParticlesDrawAsCameraFacingQuadsInTheirColour) {
    auto atlas = std::make_shared<engine::TextureAtlas>();
    atlas->add("Dot", engine::RgbaImage(8, 8, {255, 255, 255, 255}));
    ASSERT_TRUE(atlas->build());
    auto* cam = w.sceneRoot().find("Camera")->getComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;  // 20 px a unit
    engine::Node* n = w.sceneRoot().addChild("Fx");
    n->setPosition({1.0f, 0.0f, 0.0f});
    auto* e = n->addComponent<engine::ParticleEmitter>();
    e->atlas = atlas;
    e->spriteName = "Dot";
    e->settings.burst = 1;
    // Lower and upper ends of the ranges are equal, which takes chance out of speed, size, spin
    // and lifetime: one particle stays at the emitter, one unit wide.
    e->settings.speed = {0.0f, 0.0f};
    e->settings.size = {1.0f, 1.0f};
    e->settings.spin = {0.0f, 0.0f};
    e->settings.lifetime = {2.0f, 2.0f};
    e->settings.startColor = e->settings.endColor = {0, 1, 0, 1};
    engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2 + 20, kHeight / 2), kBack), 2) << "nothing before it plays";
    e->play();
    // A short step lets the burst appear while using up almost nothing of the 2 s lifetime.
    e->simulate(0.01f);
    img = frame(w);
    // A square about a unit wide around x = 1, whatever its starting turn.
    EXPECT_LE(colorDiff(img.at(kWidth / 2 + 20, kHeight / 2), {0, 255, 0, 255}), 3);
    // 36 px is 1.8 units, 0.8 from the particle's centre. A unit square reaches at most 0.71 along
    // its diagonal, so this point is clear at any turn, as is the screen centre 1 unit away.
    EXPECT_LE(colorDiff(img.at(kWidth / 2 + 36, kHeight / 2), kBack), 2);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), kBack), 2);
    e->stop(true);
    img = frame(w);
    // stop(true) also removes the particle that is still alive, so the picture is empty straight
    // away.
    EXPECT_LE(colorDiff(img.at(kWidth / 2 + 20, kHeight / 2), kBack), 2);
}

TEST_F(CanvasTest, ARenderTargetShowsInTheCanvasAmongItsSiblings) {
    // Two cameras draw only their clear colours into a target: red, then yellow over its
    // upper half, so the picture shows which way up it arrives.
    auto target = std::make_shared<engine::RenderTarget>();
    ASSERT_TRUE(target->create(32, 32));
    auto* stageCam = w.sceneRoot().addChild("StageCamera")->addComponent<engine::Camera>();
    stageCam->clearColor = {1, 0, 0, 1};
    // A mask of 0 selects no layers, so the camera adds nothing but its clear colour.
    stageCam->cullingMask = 0;
    // Puts this camera ahead of the other one. It clears the whole target, so running second it
    // would wipe out the yellow half.
    stageCam->depth = -1;
    // The camera takes a plain pointer and holds no share in the target. The shared pointer ends
    // with this test body, while the cameras live on in the fixture's world, so the pointers are
    // reset on the last line.
    stageCam->target = target.get();
    auto* upperCam = w.sceneRoot().addChild("UpperCamera")->addComponent<engine::Camera>();
    upperCam->clearColor = {1, 1, 0, 1};
    upperCam->cullingMask = 0;
    // x, y, width and height as fractions of the target, with y counted from the bottom: 0.5 to 1
    // is the upper half.
    upperCam->viewport = {0.0f, 0.5f, 1.0f, 0.5f};
    upperCam->target = target.get();

    engine::Node* n = canvasNode->addChild("Stage");
    auto* rt = engine::RectTransform::of(n);
    rt->sizeDelta = {400, 300};
    auto* raw = n->addComponent<engine::RawImage>();
    image(canvasNode, "Over", {150, 0}, {100, 100}, {0, 1, 0, 1});  // later: on top

    engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(at(img, {-100, 0}), kBack), 2) << "no target yet: nothing drawn";
    raw->texture = target;
    img = frame(w);
    // The picture reaches 200 units sideways and 150 up and down, so y = 100 and y = -100 fall in
    // different halves. Yellow above red proves it is not upside down.
    EXPECT_LE(colorDiff(at(img, {-100, 100}), {255, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {-100, -100}), {255, 0, 0, 255}), 2);
    // The green image covers x from 100 to 200, inside the picture's area, and comes later among
    // the siblings.
    EXPECT_LE(colorDiff(at(img, {150, 0}), {0, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(at(img, {-100, 250}), kBack), 2);
    n->addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    img = frame(w);
    // The group's alpha also applies to a render target's picture: half of yellow gives 128 for
    // red and green, and half of the background's blue leaves 32.
    EXPECT_LE(colorDiff(at(img, {-100, 100}), {128, 128, 32, 255}), 3);
    stageCam->target = upperCam->target = nullptr;  // the target goes before its cameras
}

}  // namespace
