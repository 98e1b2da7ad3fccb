/*
 * Checks the camera's conversions between world and screen against values that can be worked out
 * by hand. A parameterized fixture aims one camera at a target in four views, perspective and
 * orthographic, and runs the same round trips on them. The remaining tests fix the conventions
 * other code relies on: axis directions, the meaning of orthographicSize, and depth measured in
 * unscaled world units.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace {

// name becomes the suffix of the generated test name, so it must be unique and free of spaces.
struct CameraCase {
    const char* name;
    bool ortho;
    glm::vec3 position;
    glm::vec3 target;
};

class CameraMath : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        const CameraCase& c = GetParam();
        cam = node.addComponent<engine::Camera>();
        cam->orthographic = c.ortho;
        cam->orthographicSize = 6.0f;
        cam->fieldOfView = 45.0f;
        cam->setScreenSize(1280, 720);
        // The position is set before lookAt(), because the direction to the target depends on
        // where the node stands.
        node.setPosition(c.position);
        node.lookAt(c.target);
    }
    engine::Node node{"Camera"};
    engine::Camera* cam = nullptr;
};

TEST_P(CameraMath, TargetIsAtTheCentreAndConversionsRoundTrip) {
    const glm::vec3 s = cam->worldToScreen(GetParam().target);
    EXPECT_NEAR(s.x, 640.0f, 1e-2f);
    EXPECT_NEAR(s.y, 360.0f, 1e-2f);
    // The target lies straight ahead, so its depth along the view equals its distance from the
    // camera.
    EXPECT_NEAR(s.z, glm::length(GetParam().target - GetParam().position), 1e-3f);

    for (glm::vec3 p : {glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 7), GetParam().target + glm::vec3(2, -1, 0)}) {
        // The z from worldToScreen() carries the depth that screenToWorld() needs to find the
        // point again.
        const glm::vec3 back = cam->screenToWorld(cam->worldToScreen(p));
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    // A ray through a point's screen position passes through the point.
    const glm::vec3 p(2, 1, 4);
    const engine::Ray r = cam->screenPointToRay(glm::vec2(cam->worldToScreen(p)));
    const glm::vec3 toP = p - r.origin;
    // Taking away the part of toP that runs along the ray leaves the sideways miss, which must be
    // zero. This holds only for a direction of length 1.
    EXPECT_NEAR(glm::length(toP - r.direction * glm::dot(toP, r.direction)), 0.0f, 1e-3f);
}

// ortho_down sits 0.01 off the vertical, so its view direction is not exactly parallel to the
// world's up axis.
INSTANTIATE_TEST_SUITE_P(Views, CameraMath,
                         ::testing::Values(CameraCase{"perspective_north", false, {0, 5, -10}, {0, 0, 0}},
                                           CameraCase{"perspective_east", false, {-10, 3, 2}, {0, 0, 2}},
                                           CameraCase{"ortho_down", true, {0, 20, 0.01f}, {0, 0, 0}},
                                           CameraCase{"ortho_tilted", true, {5, 8, -6}, {1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenAxesFollowTheLeftHandedWorld) {
    engine::Node n("Camera");
    auto* cam = n.addComponent<engine::Camera>();
    cam->setScreenSize(800, 600);
    n.setPosition({0, 0, -10});  // looking north (+z)
    // East is right, up is up (screen y counts from the bottom).
    EXPECT_GT(cam->worldToScreen({1, 0, 0}).x, 400.0f);
    EXPECT_GT(cam->worldToScreen({0, 1, 0}).y, 300.0f);
    EXPECT_LT(cam->worldToScreen({0, 0, -20}).z, 0.0f);  // behind
}

TEST(Camera, OrthographicSizeIsHalfTheViewHeight) {
    engine::Node n("Camera");
    auto* cam = n.addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    cam->setScreenSize(1000, 500);
    n.setPosition({0, 0, -10});
    // 500 px show 10 units, so a unit is 50 px: 250 + 5 * 50 = 500, the top edge. With size 10 a
    // unit is 25 px, which gives 375.
    EXPECT_NEAR(cam->worldToScreen({0, 5, 0}).y, 500.0f, 1e-3f);
    EXPECT_NEAR(cam->worldToScreen({10, 0, 0}).x, 1000.0f, 1e-3f);  // aspect 2
    cam->orthographicSize = 10.0f;  // zooming out halves distances on screen
    EXPECT_NEAR(cam->worldToScreen({0, 5, 0}).y, 375.0f, 1e-3f);
}

TEST(Camera, ParentScaleDoesNotStretchTheView) {
    engine::Node root("Rig");
    root.setLocalScale({3, 3, 3});
    engine::Node* n = root.addChild("Camera");
    auto* cam = n->addComponent<engine::Camera>();
    cam->setScreenSize(800, 600);
    n->setLocalPosition({0, 0, -2});  // world z = -6
    const glm::vec3 s = cam->worldToScreen({0, 0, 0});
    // If the parent's scale entered the view, the depth would shrink by 3 and read 2 instead of 6.
    EXPECT_NEAR(s.z, 6.0f, 1e-4f);
}

}  // namespace
