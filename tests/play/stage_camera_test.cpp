/*
 * Checks a camera rig whose camera is a child of the rig node, so turning that node orbits the
 * camera and scaling it changes the viewing distance. The tests call make() first, then set angles
 * and zoom and read back either the stored setting or the node's transform. The two can differ: a
 * switched-off range or running attenuation leaves the transform behind the setting.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "play/stage_camera.h"

using namespace Velorin::Kivuto;

namespace {

class StageCameraTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Node* rigNode = world.sceneRoot().addChild("StageCamera");
    StageCamera* rig = nullptr;

    // The camera sits 50 units behind the rig and the rig's scale is zoom / 10, so its distance is
    // 50 at zoom 10 and 15 at zoom 3. The last line runs the world once without letting time pass.
    void make(bool atten) {
        rig = rigNode->addComponent<StageCamera>();
        rig->enableAngleAtten = rig->enableZoomAtten = atten;
        rig->isHorizontalRangeEnabled = true;
        rig->horizontalRange = {-720.0f, 720.0f};
        engine::Node* camNode = rigNode->addChild("Camera");
        camNode->setLocalPosition({0, 0, -50});
        rig->cam = camNode->addComponent<engine::Camera>();
        world.frame(0.0f);
    }
};

TEST_F(StageCameraTest, SettingsAreClampedToTheirRanges) {
    make(false);
    const struct {
        float h, v, zoom;
        float wantH, wantV, wantZoom;
    } cases[] = {
        {10, 45, 5, 10, 45, 5},
        {-900, 0, 2.9f, -720, 2.4f, 3},
        {900, 120, 11, 720, 90, 10},
    };
    for (const auto& c : cases) {
        rig->setHorigontal(c.h);
        rig->setVertical(c.v);
        rig->setZoom(c.zoom);
        EXPECT_FLOAT_EQ(rig->horigontal(), c.wantH);
        EXPECT_FLOAT_EQ(rig->vertical(), c.wantV);
        EXPECT_FLOAT_EQ(rig->zoom(), c.wantZoom);
        EXPECT_NEAR(rigNode->localScale().x, c.wantZoom / 10.0f, 1e-6f);
    }
}

TEST_F(StageCameraTest, DisabledAxesAreLeftAlone) {
    make(false);
    rig->isHorizontalRangeEnabled = false;
    // With the zoom range off, a setting of 50 leaves the scale at 1, not 5.
    rig->isZoomRangeEnabled = false;
    rig->setVertical(40);
    rig->setHorigontal(500);  // not clamped, not applied
    rig->setZoom(50);
    EXPECT_FLOAT_EQ(rig->horigontal(), 500.0f);
    EXPECT_NEAR(rigNode->localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(rigNode->localScale().x, 1.0f, 1e-6f);
}

TEST_F(StageCameraTest, CameraLooksAtTheCentreFromAboveAndZoomBringsItCloser) {
    make(false);
    rig->setVertical(90);
    rig->setZoom(10);
    const glm::vec3 far = rig->cam->node()->position();
    EXPECT_NEAR(far.y, 50.0f, 1e-3f) << "straight above the centre";
    EXPECT_NEAR(glm::dot(rig->cam->node()->forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-4f);
    rig->setZoom(3);
    EXPECT_NEAR(rig->cam->node()->position().y, 15.0f, 1e-3f);
    // Turning about y moves a tilted camera round the centre, keeping its height.
    rig->setVertical(30);
    rig->setHorigontal(90);
    const glm::vec3 p = rig->cam->node()->position();
    EXPECT_NEAR(p.y, 15.0f * 0.5f, 1e-3f);
    // The 30 degree tilt splits the distance of 15 into a height of 7.5 and 12.99 along the
    // ground, which a quarter turn about y points along -x.
    EXPECT_NEAR(p.x, -15.0f * 0.8660254f, 1e-3f);
}

TEST_F(StageCameraTest, AttenuationApproachesByFrameTimeTimesRate) {
    make(true);
    rig->place(0, 30, 10);
    EXPECT_NEAR(rigNode->localScale().x, 1.0f, 1e-6f) << "placing jumps";
    world.frame(0.02f);
    rig->setZoom(5);  // a fraction 0.02 * 15 = 0.3 of the way at once
    EXPECT_NEAR(rigNode->localScale().x, 1.0f - 0.3f * 0.5f, 1e-5f);
    // Each frame leaves 0.7 of the remaining gap, so nothing measurable is left after 60.
    for (int i = 0; i < 60; ++i) world.frame(0.02f);
    EXPECT_NEAR(rigNode->localScale().x, 0.5f, 1e-4f) << "the approach continues every frame";
    rig->setHorigontal(40);
    for (int i = 0; i < 60; ++i) world.frame(0.02f);
    EXPECT_NEAR(rigNode->localEulerAngles().y, 40.0f, 1e-2f);
    EXPECT_NEAR(rigNode->localEulerAngles().x, 30.0f, 1e-2f);
    // A long frame gets there in one step and does not overshoot.
    world.time().maximumDeltaTime = 1.0f;
    // 0.5 * 15 = 7.5 exceeds the whole way, so the fraction has to be limited to 1.
    world.frame(0.5f);
    rig->setZoom(8);
    EXPECT_NEAR(rigNode->localScale().x, 0.8f, 1e-6f);
}

}  // namespace
