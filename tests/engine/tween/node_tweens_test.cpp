/*
 * Checks the helpers that tween a node's position, scale and rotation, by starting a tween,
 * stepping the fixture's clock and reading the node back. A plain run(5) is five frames of 0.1 s,
 * so it stops half-way through a tween of one second. Most tweens here are linear, which lets the
 * expected half-way values be plain averages of start and end.
 */
#include <gtest/gtest.h>

#include "engine/tween/node_tweens.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::length(a - b) < eps; }
// The same rotation, whatever Euler angles describe it.
bool sameRotation(const glm::quat& a, const glm::vec3& euler) {
    // A quaternion and its negative are the same rotation, so the size of the dot product counts
    // and its sign does not.
    return std::abs(glm::dot(a, eulerToQuat(euler))) > 1.0f - 1e-5f;
}
}  // namespace

using NodeTweens = TweenFixture;

TEST_F(NodeTweens, MoveScaleAndAxisMoves) {
    Node* parent = world.sceneRoot().addChild("P");
    parent->setLocalPosition({100, 0, 0});
    Node* n = parent->addChild("N");
    Node* m = world.sceneRoot().addChild("M");
    m->setLocalPosition({1, 2, 3});
    // The parent stands at x 100, so the world target 110 is local 10 and the half-way point is
    // local 5. On the other node, axis 1 is y, going from 2 to 12 through 7.
    tweenMove(tweens, n, {110, 0, 0}, 1.0f).setEase(Ease::Linear);  // world position
    tweenLocalScale(tweens, n, 3.0f, 1.0f).setEase(Ease::Linear);
    tweenLocalMoveAxis(tweens, m, 1, 12.0f, 1.0f).setEase(Ease::Linear);
    run(5);
    EXPECT_TRUE(near(n->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(near(n->localScale(), glm::vec3(2)));
    EXPECT_TRUE(near(m->localPosition(), {1, 7, 3}));
    run(5);
    EXPECT_TRUE(near(n->position(), {110, 0, 0}));
}

TEST_F(NodeTweens, DropInFromAbove) {
    Node* rail = world.sceneRoot().addChild("Rail");
    rail->setLocalPosition({4, 0, 4});
    // With from(true) the given value is an offset for the start: the rail begins at y 0 + 2 and
    // ends where it stood.
    tweenLocalMove(tweens, rail, {0, 2, 0}, 0.6f).from(true).setEase(Ease::OutQuint);
    EXPECT_TRUE(near(rail->localPosition(), {4, 2, 4}));  // lifted at once
    run(6);
    EXPECT_TRUE(near(rail->localPosition(), {4, 0, 4}));
}

TEST_F(NodeTweens, RotationTheShortWayOrWithWholeTurns) {
    Node* shortWay = world.sceneRoot().addChild("Short");
    shortWay->setLocalEulerAngles({0, 0, 350});
    Node* disc = world.sceneRoot().addChild("Disc");
    Node* q = world.sceneRoot().addChild("Q");
    // From 350 to 30 the short way is 40 degrees forward, so half-way is 370, the same as 10.
    tweenLocalRotate(tweens, shortWay, {0, 0, 30}, 1.0f).setEase(Ease::Linear);
    tweenLocalRotate(tweens, disc, {0, 0, -1000}, 1.0f, RotateMode::FastBeyond360).setEase(Ease::Linear);
    tweenLocalRotation(tweens, q, eulerToQuat({0, 90, 0}), 1.0f).setEase(Ease::Linear);
    run(5);
    EXPECT_TRUE(sameRotation(shortWay->localRotation(), {0, 0, 10}));   // through 360, not back
    EXPECT_TRUE(sameRotation(disc->localRotation(), {0, 0, -500}));     // past whole turns
    EXPECT_TRUE(sameRotation(q->localRotation(), {0, 45, 0}));
    run(5);
    EXPECT_TRUE(sameRotation(disc->localRotation(), {0, 0, -1000}));
}

// A scrolling pattern: a relative move restarting from its start position for ever.
TEST_F(NodeTweens, EndlessRelativeRestartLoop) {
    Node* grid = world.sceneRoot().addChild("Grid");
    const glm::vec3 start(-608.1f, -289.83f, 0);
    grid->setLocalPosition(start);
    Tween t = tweenLocalMove(tweens, grid, {60, 60, 0}, 1.7f).setRelative().setEase(Ease::Linear).setLoops(-1);
    // Three whole loops of 1.7 s, then half of a fourth: 30 of the 60 units, measured from the
    // first start and not from where the third loop ended.
    run(3, 1.7f);
    run(1, 0.85f);
    EXPECT_TRUE(near(grid->localPosition(), start + glm::vec3(30, 30, 0), 1e-2f));
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(t.completedLoops(), 3);
    EXPECT_EQ(tweens.kill(grid), 1);
}

TEST_F(NodeTweens, NoNodeGivesAnInertTween) {
    Tween t = tweenLocalMove(tweens, nullptr, {1, 1, 1}, 0.2f);
    EXPECT_TRUE(t.isActive());
    // Three frames are 0.3 s, past the tween's 0.2 s.
    run(3);
    EXPECT_FALSE(t.isActive());
}
