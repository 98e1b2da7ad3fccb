/*
 * Builds small trees of rect transforms under a canvas and compares the computed screen rects, hit
 * tests, alphas and fill areas with values worked out by hand. The canvas turns the screen size
 * into a scale factor; a rect transform combines its anchors, pivot, position and size with its
 * parent's rect, and the scale then turns units into pixels. Setters and fields are read back
 * straight away, since no test here runs a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
struct Layout : ::testing::Test {
    World world;
    // Initialised from world, so world has to stay declared above it.
    Canvas* canvas = world.sceneRoot().addChild("Canvas")->addComponent<Canvas>();
    // The returned rect keeps its defaults, centred anchors and pivot and 100 x 100 units, so
    // tests set just what differs.
    RectTransform* add(Node* parent, const char* name) {
        return parent->addChild(name)->addComponent<RectTransform>();
    }
};
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}
}  // namespace

TEST_F(Layout, ScaleFactorKeepsTheReferenceHeight) {
    // The reference size is 1334 x 750. A match of 1 scales by height alone (1125 / 750 = 1.5, so
    // the canvas is 2436 / 1.5 = 1624 wide) and 0 by width alone (667 / 1334 = 0.5). At 0.5 the
    // two ratios blend geometrically: 2 and 1 give sqrt(2), not their average 1.5.
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{1334, 750}, 1.0f, 1.0f, {1334, 750}},
        {{2436, 1125}, 1.0f, 1.5f, {1624, 750}},    // long phone: wider canvas
        {{2048, 1536}, 1.0f, 2.048f, {1000, 750}},  // tablet: narrower canvas
        {{667, 375}, 0.0f, 0.5f, {1334, 750}},
        {{2668, 750}, 0.5f, std::sqrt(2.0f), {2668 / std::sqrt(2.0f), 750 / std::sqrt(2.0f)}},
    };
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        canvas->setScreenSize(c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x;
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2f);
        glm::vec2 p = canvas->screenToCanvas({10, 20});
        EXPECT_NEAR(canvas->canvasToScreen(p).x, 10, 1e-3f);
        EXPECT_NEAR(canvas->canvasToScreen(p).y, 20, 1e-3f);
    }
    canvas->setScreenSize({0, 0});  // a minimised window keeps the last size
    EXPECT_GT(canvas->scaleFactor(), 0.0f);
    EXPECT_EQ(canvas->screenToCanvas(canvas->screenSize() * 0.5f), glm::vec2(0));
}

TEST_F(Layout, AnchorsPivotAndPositionGiveTheScreenRect) {
    canvas->setScreenSize({2668, 1500});  // scale 2
    // Expected rects are in pixels from the bottom-left of the screen. In the last row the top
    // edge is 5 units below the canvas top of 750, at 745; less the height of 40 that is 705,
    // which scale 2 turns into 1410.
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        glm::vec2 screenMin, screenSize;
    } cases[] = {
        // centred 100x50 at the screen centre
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1234, 700}, {200, 100}},
        // bottom-centre anchor, 68.5 up: the bottom bar of a dialog
        {{.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 68.5f}, {300, 80}, {1034, 137}, {600, 160}},
        // stretched over the parent with a 10-unit margin
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {20, 20}, {2628, 1460}},
        // top-left corner, pivot top-left
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 40}, {10, 1410}, {80, 80}},
    };
    for (const auto& c : cases) {
        auto* rt = add(canvas->node(), "E");
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.sizeDelta;
        expectRect(rt->computeScreenRect(), c.screenMin, c.screenSize);
    }
}

TEST_F(Layout, NestedScaleRotationAndConversions) {
    auto* panel = add(canvas->node(), "Panel");
    panel->sizeDelta = {400, 200};
    panel->anchoredPosition = {100, 0};
    panel->scale = {0.5f, 0.5f, 1};
    auto* child = add(panel->node(), "Child");
    child->setAnchors({1, 1}, {1, 1});  // top-right of the panel
    child->sizeDelta = {40, 40};
    // Panel spans canvas x 0..200 (scaled about its pivot at 100), y -50..50; the child sits
    // on its top-right corner at half size.
    expectRect(child->computeScreenRect(), {667 + 200 - 10, 375 + 50 - 10}, {20, 20});
    EXPECT_TRUE(child->containsScreenPoint({667 + 200, 375 + 50}));
    // 15 to the right of the centre is outside the scaled half-width of 10 but inside the unscaled
    // 20, so the hit test has to honour the parent's scale.
    EXPECT_FALSE(child->containsScreenPoint({667 + 215, 375 + 50}));

    auto local = child->screenToLocal(child->localToScreen({3, -7}));
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 3, 1e-3f);
    EXPECT_NEAR(local->y, -7, 1e-3f);

    // A bar turned a quarter turn is hit along its new long side only.
    auto* bar = add(canvas->node(), "Bar");
    bar->sizeDelta = {200, 20};
    bar->rotation = 90;
    EXPECT_TRUE(bar->containsScreenPoint({667, 375 + 90}));
    EXPECT_FALSE(bar->containsScreenPoint({667 + 90, 375}));
    // After the turn width and height change places: 667 - 10 = 657 and 375 - 100 = 275.
    expectRect(bar->computeScreenRect(), {657, 275}, {20, 200});

    bar->scale = {0, 1, 1};  // scaled to nothing: no point maps back
    EXPECT_FALSE(bar->screenToLocal({667, 375}));
    EXPECT_FALSE(bar->containsScreenPoint({667, 375}));
}

TEST_F(Layout, LocalPositionAndSizeSettersRespectAnchors) {
    auto* rt = add(canvas->node(), "E");
    rt->setAnchors({0, 0}, {1, 0});  // bottom strip, stretched horizontally
    rt->pivot = {0.5f, 0};
    // The anchors already span the canvas width of 1334, so sizeDelta.x becomes 0; they have no
    // span in y, so the full 90 stays.
    rt->setSize({1334, 90});
    EXPECT_EQ(rt->sizeDelta, glm::vec2(0, 90));
    // Local positions count from the canvas centre, anchored ones from the bottom anchor at -375,
    // so -335 becomes 40.
    rt->setLocalPosition({0, -375 + 40});  // bottom of the canvas plus 40
    EXPECT_NEAR(rt->anchoredPosition.y, 40, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, -335, 1e-3f);
    // Off-canvas elements still lay out, relative to nothing.
    auto* loose = world.sceneRoot().addChild("Loose")->addComponent<RectTransform>();
    EXPECT_EQ(loose->canvas(), nullptr);
    EXPECT_EQ(loose->size(), glm::vec2(100, 100));
}

TEST_F(Layout, GroupAlphaMultipliesDownTheTree) {
    Node* panel = canvas->node()->addChild("Panel");
    auto* outer = panel->addComponent<CanvasGroup>();
    Node* dialog = panel->addChild("Dialog");
    auto* inner = dialog->addComponent<CanvasGroup>();
    auto* image = dialog->addChild("Icon")->addComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.2f);
    EXPECT_EQ(image->effectiveColor(), glm::vec4(1, 0, 0, 0.2f));
    EXPECT_TRUE(image->visible());

    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.4f);
    // Cleared first so that the outer group counts again; the next 0.4 then comes from the outer
    // 0.5, not from the inner one.
    inner->ignoreParentGroups = false;
    inner->setEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.4f);
    outer->alpha = 0;
    EXPECT_FALSE(image->visible());

    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::effectiveInteractable(image->node()));
    EXPECT_TRUE(CanvasGroup::effectiveInteractable(canvas->node()));
    // A graphic always brings its rect transform.
    EXPECT_NE(image->rectTransform(), nullptr);
}

TEST_F(Layout, GaugeFillAndTextAlignment) {
    auto* image = canvas->node()->addChild("Bar")->addComponent<Image>();
    image->rectTransform()->sizeDelta = {200, 20};
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->setFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(0.25f);
    // The rect is relative to the centred pivot, so the 200-wide bar starts at -100 and a quarter
    // of it is 50 wide. Filled from the right, it starts at 50.
    EXPECT_EQ(image->filledRect(), (Rect{{-100, -10}, {50, 20}}));
    image->fillOrigin = 1;  // from the right
    EXPECT_EQ(image->filledRect(), (Rect{{50, -10}, {50, 20}}));
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = 0;
    EXPECT_EQ(image->filledUv(), (Rect{{0, 0}, {1, 0.25f}}));
    // A simple image ignores the fill amount, which is still 0.25.
    image->type = Image::Type::Simple;
    EXPECT_EQ(image->filledUv(), (Rect{{0, 0}, {1, 1}}));

    Text t("走れ");
    t.alignment = TextAnchor::UpperLeft;
    // The factors run from left to right and from bottom to top, so the upper left is (0, 1).
    EXPECT_EQ(t.alignmentFactors(), glm::vec2(0, 1));
    t.alignment = TextAnchor::MiddleCenter;
    EXPECT_EQ(t.alignmentFactors(), glm::vec2(0.5f, 0.5f));
    t.alignment = TextAnchor::LowerRight;
    EXPECT_EQ(t.alignmentFactors(), glm::vec2(1, 0));
}
