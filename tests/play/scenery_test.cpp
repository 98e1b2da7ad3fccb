// Animated scenery: the level crossing's hold, lights and bell, the point lever, the
// turning wheels, the opening nose table and the drop-in.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "play/crossing.h"
#include "play/crossing_sound.h"
#include "play/ferriswheel1.h"
#include "play/point_switch.h"
#include "play/rail_set_tween.h"
#include "play/shinkansen.h"
#include "play/fixtures/test_stages.h"
#include "shell/define.h"

namespace Velorin::Kivuto::testing {
namespace {

// Steps animated scenery through a small world in simulated time and checks angles, positions,
// lamps and sound after a known number of frames. Scene ties together the world, its tweens, a
// silent audio device and a private data folder; run() advances them without waiting for real
// time. Crossing tests first register the placeholder templates in that world, then build a
// crossing from them and drive it through its public calls. The nose table needs no frames,
// because its poses are applied at once.
struct Scene {
    StageFolder data;
    engine::World world;
    // Built from the world, so it must be declared after it; it is then also destroyed before it.
    engine::TweenManager tweens{world};
    engine::AudioSystem audio{std::make_unique<engine::NullAudioDevice>()};
    Scene() {
        // Points the static settings at this test's own folder before anything reads or changes
        // them.
        Define::useDataFolder(data.dir());
        world.install(&audio);
    }
    ~Scene() {
        // The audio system is declared after the world and so dies first; it is taken out here
        // while both still exist. The transient settings are static and would otherwise reach the
        // next test.
        world.uninstall(&audio);
        Define::resetTransientValues();
    }
    void run(float seconds, int fps = 60) {
        // Adding 0.5 rounds to the nearest frame, so a float product slightly below a whole number
        // does not lose one: 0.9 s at 60 fps is 54 frames.
        for (int i = 0; i < static_cast<int>(seconds * fps + 0.5f); ++i) world.frame(1.0f / fps);
    }
};

// The placeholder layout: one barrier and one light per side, a looping bell.
struct CrossingParts {
    // These pointers do not own anything; the nodes and components live in the world and are valid
    // as long as the Scene is.
    Crossing* c;
    engine::Node* lightL;
    engine::Node* lightR;
    engine::Node* barL;
    engine::Node* barR;
    engine::AudioSource* bell;
};

CrossingParts makeCrossing(engine::World& w) {
    engine::Node* n = w.templates().instantiate("Crossing1", &w.sceneRoot());
    auto* c = n->getComponent<Crossing>();
    // 4800 samples at 48000 Hz last 0.1 s, far shorter than the closed times tested, so a bell
    // still playing later must be looping.
    n->getComponent<engine::AudioSource>()->setClip(engine::AudioClip::fromFloat("Bell", std::vector<float>(4800, 0.1f), 1, 48000));
    return {c, c->LightArrL[0].get(), c->LightArrR[0].get(), c->BarArrL[0].get(), c->BarArrR[0].get(),
            n->getComponent<engine::AudioSource>()};
}

// An angle in (-180, 180].
float signedDeg(float d) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 325 becomes -35, and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float zAngle(engine::Node* n) {
    // Angle about local z from the rotation of the local x axis, in (-180, 180].
    const glm::vec3 x = n->localRotation() * glm::vec3(1, 0, 0);
    // Avoids Euler angles, which can describe one rotation in several ways. A raised arm turns the
    // x axis to (0, -1), which gives -90.
    return glm::degrees(std::atan2(x.y, x.x));
}

}  // namespace
}  // namespace Velorin::Kivuto::testing

#include "play/play_placeholder_templates.h"

namespace Velorin::Kivuto::testing {
namespace {

TEST(Crossing, ClosesWithBarriersLightsAndBellAndOpensOneSecondAfterTheLastRequest) {
    Scene s;
    registerPlayPlaceholderTemplates(s.world.templates());
    CrossingParts p = makeCrossing(s.world);
    s.run(0.1f);
    p.c->BarClose();
    EXPECT_TRUE(p.c->isLighting);
    EXPECT_TRUE(p.bell->isPlaying());
    s.run(0.5f);
    EXPECT_TRUE(p.c->isLighting);
    // Asked again while closed: stays closed, the hold restarts, the bell is not restarted.
    const float bellTime = p.bell->time();
    p.c->BarClose();
    EXPECT_EQ(p.bell->time(), bellTime);
    EXPECT_TRUE(p.bell->isPlaying());
    EXPECT_NEAR(p.c->waitingTimeCnt, 0.0f, 1e-6f);
    // This is 1.4 s after the first request but 0.9 s after the second, so the crossing is still
    // closed only if the second restarted the one second hold.
    s.run(0.9f);
    EXPECT_TRUE(p.c->isLighting);
    s.run(0.2f);
    EXPECT_FALSE(p.c->isLighting);
    EXPECT_FALSE(p.bell->isPlaying());
    EXPECT_FALSE(p.lightL->activeSelf());
    EXPECT_FALSE(p.lightR->activeSelf());
    // The arms are still rising when lights and bell stop, so they get a little over two seconds
    // to reach -90.
    s.run(2.1f);
    EXPECT_NEAR(zAngle(p.barL), -90.0f, 0.5f);
    EXPECT_NEAR(zAngle(p.barR), -90.0f, 0.5f);
}

TEST(Crossing, BarriersFallInTwoSecondsAndTheLightsAlternateEveryHalfSecond) {
    Scene s;
    registerPlayPlaceholderTemplates(s.world.templates());
    CrossingParts p = makeCrossing(s.world);
    p.c->waitingTime = 100.0f;  // held closed for the whole test
    s.run(0.1f);
    p.c->BarClose();
    std::vector<bool> leftLit;
    s.run(0.25f);
    EXPECT_FALSE(p.lightL->activeSelf() || p.lightR->activeSelf());  // the first half second
    for (int i = 0; i < 12; ++i) {
        s.run(0.25f);
        // This sample falls at 0.5 s, just when the first lamp comes on, and one frame could
        // decide it either way.
        if (i == 0) continue;
        leftLit.push_back(p.lightL->activeSelf());
        EXPECT_NE(p.lightL->activeSelf(), p.lightR->activeSelf()) << i;
    }
    // Changes every second sample (0.5 s), never in between.
    int changes = 0;
    // The eleven samples run from 0.75 to 3.25 s, with switches due at 1.0, 1.5, 2.0, 2.5 and 3.0
    // s. That makes five changes, and the limits allow one either way.
    for (std::size_t i = 1; i < leftLit.size(); ++i) changes += leftLit[i] != leftLit[i - 1];
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 6);
    EXPECT_NEAR(zAngle(p.barL), 0.0f, 0.5f);
    // The lowered right arm lies on the seam between 180 and -180, where rounding can pick either
    // sign, hence the absolute value.
    EXPECT_NEAR(std::fabs(zAngle(p.barR)), 180.0f, 0.5f);
    // Three frames are far too few for the two second movement, so reaching -90 shows that the arm
    // was set there directly.
    p.c->BarOpenNoMotion();
    s.run(0.05f);
    EXPECT_NEAR(zAngle(p.barL), -90.0f, 0.5f);
    EXPECT_FALSE(p.lightL->activeSelf() || p.lightR->activeSelf());
    // Closed again while the barriers are still rising: they fall and stay down.
    p.c->BarClose();
    s.run(2.5f);
    // Half a second into the rise the arm is caught midway, so the close that follows has to take
    // over from a movement still running.
    p.c->BarOpen();
    s.run(0.5f);
    p.c->BarClose();
    for (int i = 0; i < 10; ++i) {
        const float before = zAngle(p.barL);
        s.run(0.1f);
        // Falling takes the left arm from -90 up to 0, so its angle must not decrease. A rising
        // tween left alive would pull it back; the small margin absorbs float noise.
        EXPECT_LE(before, zAngle(p.barL) + 1e-3f) << i;  // back towards 0, never up again
    }
    s.run(2.0f);
    EXPECT_NEAR(zAngle(p.barL), 0.0f, 0.5f);
}

TEST(Crossing, WithSoundEffectsOffTheCrossingWorksSilently) {
    Scene s;
    // Comes after the Scene is built, because its constructor switches the settings to the test's
    // folder.
    Define::setIsSEOn(false);
    registerPlayPlaceholderTemplates(s.world.templates());
    CrossingParts p = makeCrossing(s.world);
    s.run(0.1f);
    p.c->BarClose();
    EXPECT_TRUE(p.c->isLighting);
    EXPECT_FALSE(p.bell->isPlaying());
    // The lamps stay dark for the first half second, so 0.6 s is enough for one to be lit.
    s.run(0.6f);
    EXPECT_TRUE(p.lightL->activeSelf() || p.lightR->activeSelf());
    p.c->BarToggle();
    EXPECT_FALSE(p.c->isLighting);
}

TEST(PointSwitch, TurningLeftTwiceAnimatesOnceAndTheMarkersFollowTheLever) {
    Scene s;
    engine::Node* n = s.world.sceneRoot().addChild("PointCollider");
    auto* sw = n->addComponent<PointSwitch>();
    sw->Bar = n->addChild("Bar");
    sw->PointTurnLeftCylinder = n->addChild("Left");
    sw->PointTurnRightCylinder = n->addChild("Right");
    // A few frames let the new component show its starting state, turned to the right, on the
    // markers.
    s.run(0.1f);
    EXPECT_TRUE(sw->PointTurnRightCylinder->activeSelf());
    EXPECT_FALSE(sw->PointTurnLeftCylinder->activeSelf());
    sw->TurnLeft();
    s.run(1.0f);
    EXPECT_NEAR(signedDeg(sw->Bar->localEulerAngles().x), 35.0f, 0.1f);
    EXPECT_TRUE(sw->PointTurnLeftCylinder->activeSelf());
    EXPECT_FALSE(sw->PointTurnRightCylinder->activeSelf());
    // A second TurnLeft starts nothing: the lever, put back by hand, stays put.
    sw->Bar->setLocalEulerAngles({0, 0, 0});
    sw->TurnLeft();
    s.run(1.0f);
    EXPECT_NEAR(signedDeg(sw->Bar->localEulerAngles().x), 0.0f, 1e-4f);
    // The lever counts as turned left, so the toggle goes right even though the bar was moved by
    // hand. An Euler angle read back as 325 is the same as -35, which signedDeg evens out.
    sw->TurnToggle();
    s.run(1.0f);
    EXPECT_TRUE(sw->isRight);
    EXPECT_NEAR(signedDeg(sw->Bar->localEulerAngles().x), -35.0f, 0.1f);
}

TEST(Ferriswheel1, StoppedAndStartedAgainContinuesFromItsAngleWithLevelGondolas) {
    Scene s;
    engine::Node* n = s.world.sceneRoot().addChild("Wheel");
    auto* w = n->addComponent<Ferriswheel1>();
    w->WheelPoint = n->addChild("WheelPoint");
    // The chair hangs under the turning point and would tip with it unless turned back by the same
    // angle.
    w->ChairArr.emplace_back(w->WheelPoint->addChild("Chair"));
    w->Play();
    s.run(2.0f);
    // The wheel turns 3 degrees a second, so two seconds make 6; the margin is about one frame's
    // turn of 0.05.
    EXPECT_NEAR(w->z, 6.0f, 0.06f);
    w->Stop();
    s.run(5.0f);
    EXPECT_NEAR(w->z, 6.0f, 0.06f);
    w->RotationStart();
    s.run(1.0f);
    // One more second adds 3 to the 6 kept over the stop. Starting from zero would give 3, and
    // turning on through the five second pause would give 24.
    EXPECT_NEAR(w->z, 9.0f, 0.1f);
    EXPECT_NEAR(w->WheelPoint->localEulerAngles().z, w->z, 1e-3f);
    // The gondola's world rotation is level.
    const glm::vec3 up = w->ChairArr[0]->rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(Shinkansen, TheNoseTableGivesEachTypeItsSwingAndPlace) {
    using T = Shinkansen::Type;
    struct Case {
        T type;
        float deg, x, z;
    } cases[] = {
        {T::T201, 85.0f, 0.018f, -0.05f},   {T::T202, 85.0f, 0.018f, -0.05f},  {T::T209, 85.0f, 0.018f, -0.05f},
        {T::T203, 85.0f, 0.028f, -0.09f},   {T::T204, 85.0f, 0.028f, -0.09f},  {T::T210, 85.0f, 0.028f, -0.09f},
        {T::T205, 71.74f, 0.007f, -0.05f},  {T::T206, 85.0f, 0.01f, -0.106f},  {T::T207, 85.0f, 0.01f, -0.106f},
        {T::T208, 85.0f, 0.01f, -0.106f},
    };
    engine::World world;
    engine::Node* car = world.sceneRoot().addChild("Car");
    auto* nose = car->addComponent<Shinkansen>();
    nose->t_left = car->addChild("L");
    nose->t_right = car->addChild("R");
    for (const Case& c : cases) {
        nose->type = c.type;
        nose->Open();
        const int i = static_cast<int>(c.type);
        EXPECT_NEAR(signedDeg(nose->t_right->localEulerAngles().y), c.deg, 1e-3f) << i;
        // The left half mirrors the right: swing and sideways shift change sign, while the depth
        // does not.
        EXPECT_NEAR(signedDeg(nose->t_left->localEulerAngles().y), -c.deg, 1e-3f) << i;
        EXPECT_NEAR(nose->t_right->localPosition().x, c.x, 1e-6f) << i;
        EXPECT_NEAR(nose->t_left->localPosition().x, -c.x, 1e-6f) << i;
        EXPECT_NEAR(nose->t_left->localPosition().z, c.z, 1e-6f) << i;
        // Closing must bring the halves back to no turn and no shift, whichever type's row was
        // applied before.
        nose->applyState(0.0f);
        EXPECT_NEAR(glm::angle(nose->t_left->localRotation()), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(nose->t_right->localPosition().x, 0.0f, 1e-7f) << i;
    }
    // Half open: the T203 row's depth moves with the opening.
    nose->type = T::T203;
    nose->setState(0.5f);
    EXPECT_FLOAT_EQ(nose->state(), 0.5f);
    // The depth does not follow the opening in proportion: fully open it is -0.09, yet halfway it
    // is already -0.0795 and not -0.045.
    EXPECT_NEAR(nose->t_left->localPosition().z, -0.0795f, 1e-6f);
}

TEST(RailSetTween, DropsInFromTwoUnitsAboveInsideSixTenthsOfASecond) {
    Scene s;
    engine::Node* rail = s.world.sceneRoot().addChild("Rail");
    rail->setLocalPosition({10, 3.5f, 5});
    auto* drop = rail->addComponent<RailSetTween>();
    drop->RailTween();
    // The lift from 3.5 to 5.5 happens inside the call, before a frame has run, so the rail is not
    // seen at its final place first.
    EXPECT_NEAR(rail->localPosition().y, 5.5f, 1e-5f);
    s.run(0.3f);
    EXPECT_GT(rail->localPosition().y, 3.5f);
    EXPECT_LT(rail->localPosition().y, 5.5f);
    // Brings the total to 0.7 s, past the 0.6 s allowed, so the rail must be back at the height it
    // had before the call.
    s.run(0.4f);
    EXPECT_NEAR(rail->localPosition().y, 3.5f, 1e-5f);
    EXPECT_NEAR(rail->localPosition().x, 10.0f, 1e-5f);
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
