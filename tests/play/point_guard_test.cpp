// Points never split a train: a flip asked for while a train is on the point waits, with a
// wobble and a soft sound, and happens the frame the last body has left the point's rails.
#include <gtest/gtest.h>

#include "play/fixtures/built_stage.h"
#include "play/point_switch.h"
#include "track/pin.h"
#include "track/rail.h"
#include "track/rail_path.h"

namespace Velorin::Kivuto::testing {
namespace {

bool onAnyOf(const Train& t, std::initializer_list<const Rail*> rails) {
    for (const RailPath* p : t.targetRailPaths)
        for (const Rail* r : rails)
            if (p && p->cachedRail.get() == r) return true;
    return false;
}

TEST(PointGuard, AFlipUnderATrainWaitsForTheLastBodyAndTheTrainStaysOnOneTrack) {
    BuiltStage s(pointStage());
    Pin* point = s.pin(110);  // x = 100: trunk rail 10, straight rail 11, branch rail 500
    ASSERT_TRUE(point && point->isPoint());
    const Rail* trunk = s.rail(10);
    const Rail* straight = s.rail(11);
    const Rail* branch = s.rail(500);
    ASSERT_EQ(point->switchState, Pin::SWITCH_STATE::R);
    ASSERT_EQ(point->pointTipBranchR->getRail(), straight);

    // Four cars from the middle of rail 9: the front already stands on the trunk rail.
    Train* t = s.placeTrain(trainOfCars(4), s.rail(9), 0.2f, 0.1f);
    ASSERT_TRUE(onAnyOf(*t, {trunk}));
    point->changeSwitchState();
    EXPECT_EQ(point->switchState, Pin::SWITCH_STATE::R) << "flipped under the train";
    EXPECT_TRUE(point->switchPending);
    ASSERT_EQ(s.effects.size(), 1u);
    EXPECT_EQ(s.effects.back(), Pin::kNotNowClip);
    // Asking again while it waits is refused the same way and still flips only once.
    point->changeSwitchState();
    EXPECT_EQ(s.guard->pendingCount(), 1u);

    bool flipped = false;
    for (int f = 0; f < 30 * 20 && !flipped; ++f) {
        const bool heldBefore = onAnyOf(*t, {trunk, straight, branch});
        s.frames(1, 30);
        EXPECT_FALSE(onAnyOf(*t, {branch})) << "a body took the branch: the train split";
        const bool held = onAnyOf(*t, {trunk, straight, branch});
        flipped = point->switchState == Pin::SWITCH_STATE::L;
        if (held) EXPECT_FALSE(flipped) << "flipped with a body on the point at frame " << f;
        if (heldBefore && !held) EXPECT_TRUE(flipped) << "not flipped the frame the last body left";
    }
    EXPECT_TRUE(flipped);
    EXPECT_FALSE(point->switchPending);
    EXPECT_EQ(s.guard->pendingCount(), 0u);
    EXPECT_EQ(s.effects.back(), "SE901_common_btn_default");
}

TEST(PointGuard, AFreePointFlipsAtOnceAndARefusedOneShakesItsLever) {
    BuiltStage s(pointStage());
    Pin* point = s.pin(110);
    point->changeSwitchState();
    EXPECT_EQ(point->switchState, Pin::SWITCH_STATE::L);
    EXPECT_FALSE(point->switchPending);

    // A lever on the point: the refusal shakes it and leaves it turned as it was.
    engine::Node* collider = point->node()->find("Point/PointCollider");
    if (!collider) collider = point->node()->addChild("Point")->addChild("PointCollider");
    auto* lever = collider->getComponent<PointSwitch>();
    if (!lever) lever = collider->addComponent<PointSwitch>();
    lever->isRight = false;
    const glm::quat rest = collider->localRotation();
    s.placeTrain(trainOfCars(2), s.rail(10), 0.2f, 0.0f);
    point->changeSwitchState();
    EXPECT_EQ(point->switchState, Pin::SWITCH_STATE::L);
    s.frames(3, 30);
    EXPECT_GT(glm::length(glm::vec4(collider->localRotation().x, collider->localRotation().y, collider->localRotation().z,
                                    collider->localRotation().w) -
                          glm::vec4(rest.x, rest.y, rest.z, rest.w)),
              1e-3f)
        << "the lever did not shake";
    s.frames(30, 30);
    EXPECT_NEAR(glm::dot(collider->localRotation(), rest), 1.0f, 1e-5f) << "the lever did not come back to rest";
    EXPECT_FALSE(lever->isRight) << "a refusal does not turn the lever";
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
