#include <gtest/gtest.h>

#include "engine/app/script_targets.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using engine::ScriptTarget;

namespace {
ScriptTarget point(float x, float y) {
    ScriptTarget t;
    t.canvasPoint = glm::vec2(x, y);
    return t;
}
ScriptTarget node(const char* path) {
    ScriptTarget t;
    t.nodePath = path;
    return t;
}
}  // namespace

// Script positions must land where Input expects them: pixels from the bottom-left.
TEST(ScriptTargets, PlacesCanvasPointsElementsAndWorldNodesInInputPixels) {
    engine::World world;
    engine::NullDisplay display({1334 * 2, 750 * 2});  // a screen of twice the reference size
    const engine::ScriptTargets targets(world, display);

    // No canvas yet: the reference frame, centred, 750 units high.
    EXPECT_EQ(targets.place(point(0, 0)), glm::vec2(1334, 750));
    EXPECT_EQ(targets.place(point(100, -50)), glm::vec2(1334 + 200, 750 - 100));

    engine::Node* cam = world.sceneRoot().addChild("Camera");
    cam->addComponent<engine::Camera>();
    cam->setPosition({0, 0, -10});  // looking north (+z)
    world.sceneRoot().addChild("Up")->setPosition({0, 2, 0});
    world.sceneRoot().addChild("East")->setPosition({3, 0, 0});
    world.sceneRoot().addChild("Behind")->setPosition({0, 0, -20});
    const auto up = targets.place(node("Up"));
    const auto east = targets.place(node("East"));
    ASSERT_TRUE(up && east);
    EXPECT_NEAR(up->x, 1334, 0.5f);
    EXPECT_GT(up->y, 750 + 100);    // above the centre is a larger y
    EXPECT_GT(east->x, 1334 + 100);  // east is to the right: not mirrored
    EXPECT_NEAR(east->y, 750, 0.5f);
    EXPECT_FALSE(targets.place(node("Behind")));
    EXPECT_FALSE(targets.place(node("Nowhere")));
    world.sceneRoot().find("Up")->setActive(false);
    EXPECT_FALSE(targets.place(node("Up")));  // an inactive node cannot be touched

    engine::Node* canvas = world.sceneRoot().addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node* button = canvas->addChild("Button");
    auto* rt = engine::RectTransform::of(button);
    rt->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});  // bottom centre
    rt->anchoredPosition = {0, 100};
    rt->sizeDelta = {200, 80};
    EXPECT_EQ(targets.place(node("Canvas/Button")), glm::vec2(1334, 200));
    EXPECT_EQ(targets.place(point(0, 0)), glm::vec2(1334, 750));
    EXPECT_EQ(targets.place(point(-100, 25)), glm::vec2(1334 - 200, 750 + 50));
}
