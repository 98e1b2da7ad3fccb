/*
 * Checks ParamTween, which starts tweens from a table of named values such as "time", "delay" or
 * "easetype". Each test that moves something passes a table for a node, steps the fixture's clock
 * in frames of 0.1 s and compares the node's transform with values worked out by hand. The node
 * sits under a shifted parent, so mixing up local and world positions gives a wrong number. Other
 * tests cover callbacks, stopping, looping and how odd tables are read.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/tween/param_tween.h"
#include "tween_fixture.h"

namespace {

using engine::Ease;
using engine::ParamTween;
using engine::TweenParams;

class ParamTweenTest : public tween_test::TweenFixture {
protected:
    // The base fixture is built first, so world already exists here, and parent has to be declared
    // before node, which is added to it.
    engine::Node* parent = world.sceneRoot().addChild("Parent");
    engine::Node* node = parent->addChild("Node");

    ParamTweenTest() {
        // The node's world position is therefore (11, 2, 3) while its local one is (1, 2, 3).
        parent->setLocalPosition({10, 0, 0});
        node->setLocalPosition({1, 2, 3});
    }
};

TEST_F(ParamTweenTest, MoveToChangesOnlyTheNamedAxisAfterItsDelay) {
    ParamTween::moveTo(tweens, node,
                       {{"y", 5.0f}, {"time", 1.0f}, {"delay", 0.5f}, {"easetype", "linear"}, {"islocal", true}});
    run(4);  // 0.4 s: still waiting
    EXPECT_EQ(node->localPosition(), glm::vec3(1, 2, 3));
    // Now at 1.0 s: 0.5 s of delay and 0.5 s of movement, so y is half-way from 2 to 5.
    run(6);  // half-way after the delay
    EXPECT_NEAR(node->localPosition().y, 3.5f, 1e-3f);
    EXPECT_EQ(node->localPosition().x, 1.0f);
    EXPECT_EQ(node->localPosition().z, 3.0f);
    run(6);
    EXPECT_NEAR(node->localPosition().y, 5.0f, 1e-4f);

    // Without islocal the end value is a world position.
    ParamTween::moveTo(tweens, node, {{"x", 20.0f}, {"time", 0.5f}});
    run(6);
    // World 20 less the parent's 10 leaves local 10.
    EXPECT_NEAR(node->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(node->localPosition().x, 10.0f, 1e-3f);
}

TEST_F(ParamTweenTest, MoveByAddsToThePositionAndCallsBackWhenDone) {
    int done = 0;
    ParamTween::moveBy(tweens, node,
                       {{"y", -0.05f}, {"time", 5.0f}, {"easetype", "linear"}, {"islocal", true},
                        {"oncomplete", [&] { ++done; }}});
    run(25);
    EXPECT_NEAR(node->localPosition().y, 2.0f - 0.025f, 1e-4f);
    EXPECT_EQ(done, 0);
    // 51 frames in all make 5.1 s; the one beyond the 5 s duration keeps rounding in the summed
    // steps from leaving the tween unfinished.
    run(26);
    EXPECT_NEAR(node->localPosition().y, 1.95f, 1e-4f);
    EXPECT_EQ(node->localPosition().x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ParamTweenTest, RotateToKeepsWholeTurnsAndTheOtherAxes) {
    node->setLocalEulerAngles({0, 30, 0});
    // Two whole turns in one second are 72 degrees a frame. The table names only x, so y has to
    // stay at 30 throughout.
    ParamTween::rotateTo(tweens, node, {{"x", 720.0f}, {"time", 1.0f}, {"easetype", "linear"}});
    // Past a quarter turn the angles read back differently (x 100 reads as 80, y and z
    // flipped): the tween must not build on what it reads.
    run(1);
    const glm::quat at72 = node->localRotation();
    EXPECT_NEAR(glm::dot(at72, engine::eulerToQuat({72, 30, 0})), 1.0f, 1e-4f);
    run(2);  // 0.3 s: 216 degrees, two quarters past the top
    // The size of the dot product is compared because a quaternion and its negative are the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(node->localRotation(), engine::eulerToQuat({216, 30, 0}))), 1.0f, 1e-4f);
    run(2);  // 0.5 s: a whole turn
    EXPECT_NEAR(std::abs(glm::dot(node->localRotation(), engine::eulerToQuat({0, 30, 0}))), 1.0f, 1e-4f);
    EXPECT_TRUE(tweens.isTweening(node)) << "a second turn is still to come";
    run(6);
    EXPECT_FALSE(tweens.isTweening(node));
    EXPECT_NEAR(std::abs(glm::dot(node->localRotation(), engine::eulerToQuat({0, 30, 0}))), 1.0f, 1e-4f);
}

TEST_F(ParamTweenTest, StopEndsTheNodesTweensWithoutTheirCallbacks) {
    int done = 0;
    ParamTween::moveBy(tweens, node, {{"x", 1.0f}, {"oncomplete", [&] { ++done; }}});
    ParamTween::scaleTo(tweens, node, {{"scale", glm::vec3(2.0f)}, {"time", 0.5f}});
    engine::Node* other = world.sceneRoot().addChild("Other");
    ParamTween::scaleTo(tweens, other, {{"y", 3.0f}, {"time", 0.5f}});
    run(2);
    // Counts the tweens it ended: the move and the scale of this node. The one on the other node
    // runs on to its end.
    EXPECT_EQ(ParamTween::stop(tweens, node), 2);
    const glm::vec3 held = node->localPosition();
    run(20);
    EXPECT_EQ(node->localPosition(), held);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(other->localScale().y, 3.0f, 1e-4f);
    EXPECT_EQ(other->localScale().x, 1.0f);
}

TEST_F(ParamTweenTest, TablesReadLeniently) {
    // Wrong kinds, unknown keys and unknown eases fall back to the defaults.
    engine::LogCapture log;
    // Text under "y" and a bool under "time" are not numbers, so number() finds nothing for either
    // key.
    TweenParams p{{"y", "high"}, {"time", true}, {"colour", 3.0f}, {"easetype", "wobbly"}, {"delay", -2.0f}};
    EXPECT_FALSE(p.number("y"));
    EXPECT_FALSE(p.number("time"));
    EXPECT_EQ(p.text("EaseType").value_or(""), "wobbly") << "keys ignore case";
    ParamTween::moveTo(tweens, node, p);
    // 1.1 s, so a tween of the default length has ended, and the negative delay has not held it
    // back.
    run(11);  // the default second
    EXPECT_EQ(node->localPosition(), glm::vec3(1, 2, 3)) << "no axis named: nothing moves";
    EXPECT_TRUE(log.contains("wobbly"));
    p.set("TIME", 2.0f);
    EXPECT_EQ(p.number("time").value_or(0.0f), 2.0f) << "set replaces";
    EXPECT_FALSE(ParamTween::moveTo(tweens, nullptr, p).isActive());

    struct Case {
        const char* name;
        std::optional<Ease> ease;
    };
    // The prefix "ease" may be left out and case does not matter, but the prefix alone or an
    // unknown name gives no ease.
    for (const Case& c : {Case{"linear", Ease::Linear}, Case{"easeInOutExpo", Ease::InOutExpo},
                          Case{"easeoutquad", Ease::OutQuad}, Case{"InSine", Ease::InSine}, Case{"ease", std::nullopt},
                          Case{"punch", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParamTween::easeByName(c.name), c.ease);
    }
}

TEST_F(ParamTweenTest, PingPongLoopsAndIgnoresTheTimeScaleWhenAsked) {
    // With the scale at zero, scaled time stands still, so any movement below must come from
    // unscaled time.
    world.time().timeScale = 0.0f;
    ParamTween::moveTo(tweens, node,
                       {{"x", 3.0f}, {"time", 0.5f}, {"easetype", "linear"}, {"looptype", "pingPong"},
                        {"islocal", true}, {"ignoretimescale", true}});
    run(5);
    EXPECT_NEAR(node->localPosition().x, 3.0f, 1e-3f);
    // x went from 1 to 3 in the first 0.5 s and returns in the next. No loop count was given, and
    // the tween is still alive after both passes.
    run(5);
    EXPECT_NEAR(node->localPosition().x, 1.0f, 1e-3f) << "and back";
    EXPECT_TRUE(tweens.isTweening(node));
}

}  // namespace
