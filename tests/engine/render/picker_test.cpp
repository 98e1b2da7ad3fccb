/*
 * Casts rays into small scenes and checks which node they hit, for box colliders and for the
 * bounds of meshes. Picker is given the world, a ray and optional filters on each call, while
 * WorldPicker is tied to one world and starts from a screen point seen through its camera. Each
 * test builds its own scene, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picker.h"
#include "engine/render/world_picker.h"
#include "test_meshes.h"

namespace {

// The collider is centred on the node and size is the full edge length, so a size of 2 reaches 1
// to each side. The world's tree holds the node; callers only borrow the pointer.
engine::Node* box(engine::World& w, const char* name, glm::vec3 pos, glm::vec3 size) {
    engine::Node* n = w.sceneRoot().addChild(name);
    n->setPosition(pos);
    n->addComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
    return n;
}

TEST(Picker, RayHitsTheNearestBoxAlongIt) {
    engine::World w;
    // Added before the nearer box, so that the order of creation cannot give the right answer by
    // chance.
    box(w, "Far", {0, 0, 10}, {2, 2, 2});
    box(w, "Near", {0, 0, 5}, {2, 2, 2});
    box(w, "Aside", {5, 0, 5}, {2, 2, 2});
    engine::Picker picker;
    auto hit = picker.raycast(w, {{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name(), "Near");
    // The box is centred at z = 5 and 2 deep, so its front face is at 4; the ray's direction has
    // length 1, which makes that the distance too.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-4f);

    std::vector<engine::RaycastHit> all;
    picker.raycastAll(w, {{0, 0, 0}, {0, 0, 1}}, all);
    // "Aside" spans x from 4 to 6 and is missed. The hits come nearest first, so "Far" is second
    // although it was added first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].node->name(), "Far");

    EXPECT_FALSE(picker.raycast(w, {{0, 5, 0}, {0, 0, 1}}));
    EXPECT_FALSE(picker.raycast(w, {{0, 0, 0}, {0, 0, -1}})) << "boxes behind the ray are not hit";
}

TEST(Picker, RotatedAndScaledBoxesPickInTheirOwnFrame) {
    engine::World w;
    // The editor's car box, 3.41 x 1.03, turned 90 degrees about y: long along z now.
    engine::Node* car = box(w, "Car", {0, 0, 0}, {3.41f, 1.03f, 1.0f});
    car->setLocalEulerAngles({0, 90, 0});
    engine::Picker picker;
    // Half of 3.41 is 1.705, so z = 1.6 is just inside.
    EXPECT_TRUE(picker.raycast(w, {{0, 5, 1.6f}, {0, -1, 0}}));   // within half of 3.41 along z
    EXPECT_FALSE(picker.raycast(w, {{1.6f, 5, 0}, {0, -1, 0}}));  // x is only 0.5 wide now
    car->setLocalScale({1, 1, 4});                                 // local z (now world x) grows
    // The depth of 1 scaled by 4 reaches 2 to each side, so x = 1.6, missed before, is now
    // covered.
    EXPECT_TRUE(picker.raycast(w, {{1.6f, 5, 0}, {0, -1, 0}}));
}

TEST(Picker, InactiveDisabledAndFilteredTargetsAreSkipped) {
    engine::World w;
    engine::Node* a = box(w, "A", {0, 0, 5}, {1, 1, 1});
    engine::Node* parent = w.sceneRoot().addChild("Parent");
    engine::Node* b = parent->addChild("B");
    b->setPosition({0, 0, 8});
    b->addComponent<engine::MeshRenderer>(test::cube());
    engine::Picker picker;
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};

    // A stands in front of B on the ray, so B can be hit only if the disabled collider is passed
    // over.
    a->getComponent<engine::BoxCollider>()->setEnabled(false);
    auto hit = picker.raycast(w, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, b) << "mesh bounds pick too";
    EXPECT_FALSE(picker.raycast(w, ray, {.colliders = true, .meshBounds = false}));
    // B's unit cube at z = 8 begins at 7.5, beyond the limit of 7.
    EXPECT_FALSE(picker.raycast(w, ray, {.maxDistance = 7.0f}));
    // B itself stays switched on; it must drop out because its parent is off.
    parent->setActive(false);
    EXPECT_FALSE(picker.raycast(w, ray));
}

TEST(Picker, MeshBoundsFollowEditsOfTheMesh) {
    engine::World w;
    engine::Node* n = w.sceneRoot().addChild("Body2");
    auto mesh = test::cube();
    n->addComponent<engine::MeshRenderer>(mesh);
    engine::Picker picker;
    // Straight down at x = 3, while the cube at the origin ends at x = 0.5.
    const engine::Ray above{{3, 5, 0}, {0, -1, 0}};
    EXPECT_FALSE(picker.raycast(w, above));
    // Grown by appending a second cube 3 units east: the same ray now hits.
    const auto copy = *test::cube();
    // The bounds now run from -0.5 to 3.5 in x. No revision is bumped by hand after append(), yet
    // the next cast must see the change.
    mesh->append(copy, glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)));
    EXPECT_TRUE(picker.raycast(w, above));
    // Moved in place with the revision bumped: the ray misses again.
    for (auto& v : mesh->vertices) v.position.x -= 10.0f;
    // Writing to the vertices directly needs this bump to announce the edit. The bounds are now
    // -10.5 to -6.5 in x, clear of the ray.
    ++mesh->revision;
    EXPECT_FALSE(picker.raycast(w, above));
}

TEST(WorldPicker, ScreenPointUnderACameraPicksTheBoxDrawnThere) {
    engine::World w;
    engine::Node* camNode = w.sceneRoot().addChild("Camera");
    auto* cam = camNode->addComponent<engine::Camera>();
    // worldToScreen works in pixels, so the screen size has to be set before points are projected.
    cam->setScreenSize(800, 600);
    camNode->setPosition({0, 10, -10});
    camNode->lookAt({0, 0, 0});
    box(w, "Body2", {3, 0, 2}, {1, 1, 1});
    box(w, "PointCollider", {-3, 0, 2}, {1, 1, 1});
    engine::WorldPicker picker(w);
    engine::Node* hit = picker.raycast(glm::vec2(cam->worldToScreen({3, 0, 2})));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Body2");
    // Aims 0.4 above the centre, still inside the half height of 0.5, so a hit does not depend on
    // the exact middle.
    hit = picker.raycast(glm::vec2(cam->worldToScreen({-3, 0.4f, 2})));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "PointCollider");
    // Screen y counts from the bottom, so 590 of 600 is near the top edge, above both boxes, and x
    // = 400 runs midway between them.
    EXPECT_EQ(picker.raycast({400, 590}), nullptr);
}

}  // namespace
