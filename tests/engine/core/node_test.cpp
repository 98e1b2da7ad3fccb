/*
 * Exercises the node tree: lookup by path and index, conversion between local and world space,
 * Euler angles and reparenting. Poses are set on one node and read through another, so the tests
 * cover how a parent's position and rotation combine with the child's, and that a world pose read
 * earlier does not go stale.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::length(a - b) < eps; }
}  // namespace

TEST(Node, FindByPathAndChildIndex) {
    World w;
    Node* a = w.sceneRoot().addChild("A");
    Node* b = a->addChild("B");
    Node* c = b->addChild("C");
    EXPECT_EQ(w.sceneRoot().find("A/B/C"), c);
    EXPECT_EQ(a->find("B"), b);
    EXPECT_EQ(a->find("B/X"), nullptr);
    EXPECT_EQ(a->child(0), b);
    EXPECT_EQ(a->child(1), nullptr);
    EXPECT_EQ(a->child(-1), nullptr);
    // path() starts with the scene root's own name, while find() takes paths relative to the node
    // it is called on.
    EXPECT_EQ(c->path(), "Scene/A/B/C");
}

TEST(Node, TransformMapsPointsBothWays) {
    World w;
    Node* p = w.sceneRoot().addChild("P");
    p->setLocalPosition({10, 0, 0});
    p->setLocalEulerAngles({0, 90, 0});
    Node* c = p->addChild("C");
    c->setLocalPosition({0, 0, 5});
    // +90 about y turns local +z toward world +x.
    EXPECT_TRUE(near(c->position(), {15, 0, 0}));
    EXPECT_TRUE(near(p->transformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(near(p->inverseTransformPoint({15, 0, 0}), {0, 0, 5}));
    EXPECT_TRUE(near(p->inverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    c->setPosition({10, 3, 0});
    // The parent sits at x = 10, which leaves an offset of (0, 3, 0). That lies on the parent's
    // turning axis, so its rotation does not change it.
    EXPECT_TRUE(near(c->localPosition(), {0, 3, 0}));
    // Moving the parent moves the cached world pose of the child.
    p->setLocalPosition({0, 0, 0});
    EXPECT_TRUE(near(c->position(), {0, 3, 0}));
}

TEST(Node, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {350, 10, 0}};
    for (auto e : cases) {
        glm::vec3 back = quatToEuler(eulerToQuat(e));
        // Several Euler triples can describe one rotation, so the angles are not compared
        // directly. Two turned axes that agree fix the whole rotation.
        EXPECT_TRUE(near(eulerToQuat(back) * glm::vec3(0, 0, 1), eulerToQuat(e) * glm::vec3(0, 0, 1)));
        EXPECT_TRUE(near(eulerToQuat(back) * glm::vec3(0, 1, 0), eulerToQuat(e) * glm::vec3(0, 1, 0)));
    }
    EXPECT_TRUE(near(quatToEuler(eulerToQuat({0, 90, 0})), {0, 90, 0}));
}

TEST(Node, SetParentKeepsWorldPose) {
    World w;
    Node* a = w.sceneRoot().addChild("A");
    a->setLocalPosition({1, 2, 3});
    Node* b = w.sceneRoot().addChild("B");
    b->setLocalPosition({5, 0, 0});
    b->setLocalEulerAngles({0, 90, 0});
    // The local position has to change for the world one to stay: the offset (-4, 2, 3) from B,
    // turned back by 90 degrees, becomes (-3, 2, -4).
    a->setParent(b, true);
    EXPECT_TRUE(near(a->position(), {1, 2, 3}));
    EXPECT_EQ(a->parent(), b);
    // A node under itself would make a cycle, so the old parent must stay.
    a->setParent(a, true);  // refused
    EXPECT_EQ(a->parent(), b);
}
