#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "gl_fixture.h"
#include "test_meshes.h"

namespace {

using engine::Rgba8;
using test::colorDiff;

constexpr glm::vec4 kClear{0.0f, 0.0f, 0.25f, 1.0f};
constexpr Rgba8 kClear8{0, 0, 64, 255};

engine::Camera* addCamera(engine::World& w, glm::vec3 pos, glm::vec3 target, bool ortho = false) {
    engine::Node* n = w.sceneRoot().addChild("Camera");
    auto* cam = n->addComponent<engine::Camera>();
    cam->clearColor = kClear;
    cam->orthographic = ortho;
    cam->orthographicSize = 4.0f;
    cam->fieldOfView = 50.0f;
    n->setPosition(pos);
    n->lookAt(target);
    return cam;
}

engine::Node* addMesh(engine::World& w, std::shared_ptr<engine::MeshData> mesh, glm::vec3 pos, engine::Material mat,
                      float scale = 1.0f) {
    engine::Node* n = w.sceneRoot().addChild("Mesh");
    n->setPosition(pos);
    n->setLocalScale(glm::vec3(scale));
    n->addComponent<engine::MeshRenderer>(std::move(mesh), mat);
    return n;
}

engine::Material unlit(glm::vec4 c = glm::vec4(1.0f)) {
    engine::Material m;
    m.lit = false;
    m.color = c;
    return m;
}

// Leftmost and rightmost columns where a colour appears.
std::pair<int, int> columnsOf(const engine::RgbaImage& img, Rgba8 c, int tol = 8) {
    int lo = img.width(), hi = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (colorDiff(img.at(x, y), c) <= tol) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class RenderTest : public test::GlTest {};

// Programs are built when first needed; each of them must compile on the first try.
TEST_F(RenderTest, EveryProgramBuilds) { EXPECT_TRUE(renderer_->buildAllPrograms()) << renderer_->error(); }

TEST_F(RenderTest, UnlitCubeMatchesExpectedPixelsAndShowsItsOuterFace) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    // The near (-z) face is green, the far one red: culling the wrong winding shows red.
    const glm::vec4 faces[6] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    addMesh(w, test::cube(glm::vec4(1), faces), {0, 0, 0}, unlit(), 2.0f);
    const engine::RgbaImage img = frame(w);
    ASSERT_EQ(img.width(), kWidth);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {0, 255, 0, 255}), 2);
    EXPECT_LE(colorDiff(img.at(2, 2), kClear8), 2);
    EXPECT_LE(colorDiff(img.at(kWidth - 3, kHeight - 3), kClear8), 2);
    // Face of 2 units at distance 4 with a 50 degree view: 2 / (2 tan 25deg * 4) of the height.
    const auto [lo, hi] = columnsOf(img, {0, 255, 0, 255});
    const float expected = 2.0f / (2.0f * std::tan(glm::radians(25.0f)) * 4.0f) * kHeight;
    EXPECT_NEAR(hi - lo + 1, expected, 2.0f);
}

TEST_F(RenderTest, DirectionalLightAndAmbientShadeFaces) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    engine::Node* sun = w.sceneRoot().addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->color = glm::vec3(0.5f);
    light->ambient = glm::vec3(0.2f);
    sun->lookAt({0, 0, 1});  // shines along +z, straight onto the near face
    engine::Material lit;
    lit.color = glm::vec4(1.0f);
    addMesh(w, test::cube(), {0, 0, 0}, lit, 2.0f);
    engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {179, 179, 179, 255}), 3);

    sun->lookAt(sun->position() + glm::vec3(1, 0, 0));  // grazing: ambient only
    img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {51, 51, 51, 255}), 3);
}

// A marker east (+x) of the target, camera looking north (+z): it must show on the right.
TEST_F(RenderTest, EastIsOnTheRightWhenLookingNorth) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        engine::World w;
        addCamera(w, {0, 4, -10}, {0, 0, 0}, ortho);
        addMesh(w, test::cube(), {3, 0, 0}, unlit({1, 0, 0, 1}));   // east, red
        addMesh(w, test::cube(), {-3, 0, 0}, unlit({0, 1, 0, 1}));  // west, green
        addMesh(w, test::cube(), {0, 0, 6}, unlit({1, 1, 0, 1}));   // north, yellow: farther, so higher
        const engine::RgbaImage img = frame(w);
        const auto [redLo, redHi] = columnsOf(img, {255, 0, 0, 255});
        const auto [greenLo, greenHi] = columnsOf(img, {0, 255, 0, 255});
        ASSERT_GE(redHi, 0);
        ASSERT_GE(greenHi, 0);
        EXPECT_GT(redLo, kWidth / 2);
        EXPECT_LT(greenHi, kWidth / 2);
        int yellowTop = kHeight, centreTop = kHeight;
        for (int y = 0; y < kHeight; ++y)
            if (colorDiff(img.at(kWidth / 2, y), {255, 255, 0, 255}) <= 8) yellowTop = std::min(yellowTop, y);
        for (int y = 0; y < kHeight; ++y)
            if (colorDiff(img.at(kWidth / 2, y), kClear8) > 8) centreTop = std::min(centreTop, y);
        EXPECT_LT(yellowTop, kHeight / 2) << "north should appear towards the top";
    }
}

TEST_F(RenderTest, MeshesSharingMeshAndMaterialDrawInOneCall) {
    engine::World w;
    addCamera(w, {0, 30, -40}, {0, 0, 0});
    auto mesh = test::cube();
    for (int i = 0; i < 100; ++i) addMesh(w, mesh, {(i % 10) * 2.0f - 9.0f, 0, (i / 10) * 2.0f - 9.0f}, unlit());
    frame(w);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().meshes, 100);
    EXPECT_EQ(renderer_->stats().triangles, 100 * 12);

    // A second material makes a second batch; a cube behind the camera is culled.
    for (int i = 0; i < 10; ++i) addMesh(w, mesh, {i * 2.0f - 9.0f, 0, 12}, unlit({1, 0, 0, 1}));
    addMesh(w, mesh, {0, 30, -80}, unlit());
    frame(w);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
    EXPECT_EQ(renderer_->stats().meshes, 110);
    EXPECT_EQ(renderer_->stats().culled, 1);
}

TEST_F(RenderTest, InactiveAndHiddenMeshesAreNotDrawn) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    engine::Node* a = addMesh(w, test::cube(), {0, 0, 0}, unlit({1, 0, 0, 1}), 2.0f);
    a->setActive(false);
    engine::Node* b = addMesh(w, test::cube(), {0, 0, 0}, unlit({1, 0, 0, 1}), 2.0f);
    b->getComponent<engine::MeshRenderer>()->visible = false;
    engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), kClear8), 2);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
}

TEST_F(RenderTest, TransparentMeshBlendsOverWhatIsBehind) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    addMesh(w, test::cube(), {0, 0, 2}, unlit({0, 0, 1, 1}), 3.0f);
    engine::Material glass = unlit({1, 0, 0, 0.5f});
    glass.transparent = true;
    addMesh(w, test::cube(), {0, 0, -1}, glass, 1.0f);
    const engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), {128, 0, 128, 255}), 3);
}

TEST_F(RenderTest, MeshWithIndicesPastItsVerticesIsSkipped) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    auto bad = test::cube({1, 0, 0, 1});
    bad->indices.back() = 9999;
    addMesh(w, bad, {0, 0, 0}, unlit(), 2.0f);
    addMesh(w, test::cube({0, 1, 0, 1}), {3, 0, 0}, unlit(), 1.0f);
    const engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), kClear8), 2);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(RenderTest, DynamicMeshIsUploadedAgainWhenItsRevisionChanges) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    auto mesh = test::cube({1, 0, 0, 1});
    mesh->dynamic = true;
    addMesh(w, mesh, {0, 0, 0}, unlit(), 2.0f);
    EXPECT_LE(colorDiff(frame(w).at(kWidth / 2, kHeight / 2), {255, 0, 0, 255}), 2);
    for (auto& v : mesh->vertices) v.color = {0, 1, 0, 1};
    ++mesh->revision;
    EXPECT_LE(colorDiff(frame(w).at(kWidth / 2, kHeight / 2), {0, 255, 0, 255}), 2);
}

TEST_F(RenderTest, ShadowsDarkenTheGroundUnderABox) {
    engine::World w;
    addCamera(w, {0, 12, -12}, {0, 0, 0});
    engine::Node* sun = w.sceneRoot().addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->shadowStrength = 0.5f;
    sun->setPosition({0, 10, 0});
    sun->lookAt({0, 0, 0.001f});  // straight down
    engine::Material lit;
    lit.color = {0.5f, 0.5f, 0.5f, 1.0f};  // no channel saturates, lit or shaded
    addMesh(w, test::cube(), {0, -0.5f, 0}, lit, 1.0f)->setLocalScale({20, 1, 20});
    engine::Node* box = addMesh(w, test::cube({1, 0, 0, 1}), {0, 3, 0}, lit, 2.0f);
    // The ground just in front of the box (towards the camera) is under it from above.
    auto* cam = w.sceneRoot().find("Camera")->getComponent<engine::Camera>();
    cam->setScreenSize(kWidth, kHeight);
    const glm::vec3 s = cam->worldToScreen({0.0f, 0.0f, -0.8f});
    const int sx = static_cast<int>(s.x), sy = kHeight - 1 - static_cast<int>(s.y);  // image rows run top-down

    const Rgba8 plain = frame(w).at(sx, sy);
    renderer_->settings().shadows = true;
    const Rgba8 shaded = frame(w).at(sx, sy);
    // Light straight down on the ground: 0.5 * (ambient + light) lit, 0.5 * (ambient + light / 2) shaded.
    EXPECT_NEAR(plain.g, 0.5f * (0.45f + 0.98f) * 255, 4);
    EXPECT_NEAR(shaded.g, 0.5f * (0.45f + 0.98f * 0.5f) * 255, 4);

    // A box out of the camera's view (above and behind it) still shades the ground in view.
    box->setPosition({0, 8, 0});
    auto* camNode = w.sceneRoot().find("Camera");
    camNode->setPosition({0, 5, -5});
    camNode->lookAt({0, 0, 0});
    const glm::vec3 boxOnScreen = cam->worldToScreen({0, 8, 0});
    ASSERT_TRUE(boxOnScreen.z < 0 || boxOnScreen.y > kHeight) << "the box must be out of view";
    const Rgba8 under = frame(w).at(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(under.g, 0.5f * (0.45f + 0.98f * 0.5f) * 255, 4);
    EXPECT_EQ(renderer_->stats().meshes, 1) << "only the ground is drawn";
}

// Every mesh program (with or without shadows and texture) lights the side it shows: a
// double-sided sheet seen from behind, with the light coming from the camera's side, is lit
// on its back and not on its front.
TEST_F(RenderTest, DoubleSidedSheetIsLitOnTheSideTheCameraSeesInEveryProgram) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    engine::Node* sun = w.sceneRoot().addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->color = glm::vec3(0.5f);
    light->ambient = glm::vec3(0.2f);
    light->shadowStrength = 0.5f;
    sun->setPosition({0, 0, -10});
    sun->lookAt({0, 0, 1});  // shines along +z, onto the sheet's back
    auto sheet = std::make_shared<engine::MeshData>();  // faces +z, away from the camera
    sheet->addTriangle({-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, glm::vec4(1.0f));
    sheet->addTriangle({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, glm::vec4(1.0f));
    renderer_->textures().addImage("Orange", std::make_shared<engine::RgbaImage>(2, 2, Rgba8{255, 128, 0, 255}));
    struct Case {
        bool textured, shadows;
        Rgba8 expected;
    };
    // (ambient 0.2 + light 0.5) of white, times the texture when there is one.
    for (const Case& c : {Case{false, false, {179, 179, 179, 255}}, Case{true, false, {179, 90, 0, 255}},
                          Case{false, true, {179, 179, 179, 255}}, Case{true, true, {179, 90, 0, 255}}}) {
        SCOPED_TRACE(testing::Message() << "textured " << c.textured << ", shadows " << c.shadows);
        engine::Material m;
        m.doubleSided = true;
        m.texture = c.textured ? "Orange" : "";
        engine::Node* n = addMesh(w, sheet, {0, 0, 0}, m, 1.0f);
        renderer_->settings().shadows = c.shadows;
        const engine::RgbaImage img = frame(w);
        EXPECT_LE(colorDiff(img.at(kWidth / 2, kHeight / 2), c.expected), 3);
        n->destroy();
        w.frame(0.0f);
    }
}

TEST_F(RenderTest, AntialiasingSoftensEdgesButKeepsFlatAreas) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    engine::Node* n = addMesh(w, test::cube(), {0, 0, 0}, unlit(), 2.0f);
    n->setLocalEulerAngles({0, 0, 30});
    auto countMixed = [](const engine::RgbaImage& img) {
        int mixed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const Rgba8 c = img.at(x, y);
                if (colorDiff(c, kClear8) > 24 && colorDiff(c, {255, 255, 255, 255}) > 24) ++mixed;
            }
        return mixed;
    };
    const engine::RgbaImage sharp = frame(w);
    renderer_->settings().antialiasing = true;
    const engine::RgbaImage soft = frame(w);
    EXPECT_EQ(countMixed(sharp), 0);
    EXPECT_GT(countMixed(soft), 20);
    EXPECT_LE(colorDiff(soft.at(kWidth / 2, kHeight / 2), {255, 255, 255, 255}), 2);
    EXPECT_LE(colorDiff(soft.at(2, 2), kClear8), 2);
}

// Shadows are looked up and edges smoothed only where they can show; the picture must be
// the one that doing both on every pixel gives. A large ground, partly under shadows, is
// drawn in two parts; a box out of view still throws its shadow in.
TEST_F(RenderTest, ShadowsAndSmoothingWhereTheyCanShowGiveTheFullPicture) {
    engine::World w;
    engine::Camera* cam = addCamera(w, {0, 14, -18}, {0, 0, 0});
    engine::Node* sun = w.sceneRoot().addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->shadowStrength = 0.6f;
    sun->setPosition({4, 10, -3});
    sun->lookAt({0, 0, 0});
    engine::Material lit;
    lit.color = {0.6f, 0.6f, 0.6f, 1.0f};
    engine::Material sheet = lit;
    sheet.castShadows = false;
    engine::Node* ground = addMesh(w, test::cube(), {0, -0.1f, 0}, sheet);
    ground->setLocalScale({60, 0.2f, 60});
    ground->getComponent<engine::MeshRenderer>()->antialiased = false;
    addMesh(w, test::cube({1, 0, 0, 1}), {-3, 1, 0}, lit, 2.0f)->setLocalEulerAngles({0, 30, 0});
    addMesh(w, test::cube({0, 1, 0, 1}), {3, 1.5f, 3}, lit, 3.0f);
    engine::Node* high = addMesh(w, test::cube({0, 0, 1, 1}), {0, 22, 4}, lit, 1.0f);
    cam->setScreenSize(kWidth, kHeight);
    ASSERT_GT(cam->worldToScreen(high->position()).y, kHeight) << "the high box must be out of view";

    renderer_->settings() = engine::RenderSettings::high();
    renderer_->settings().fullScreenPasses = true;
    const engine::RgbaImage full = frame(w);
    EXPECT_FLOAT_EQ(renderer_->stats().antialiasedShare, 1.0f);
    renderer_->settings().fullScreenPasses = false;
    const engine::RgbaImage tiled = frame(w);
    const engine::RenderStats st = renderer_->stats();
    EXPECT_GT(st.antialiasedShare, 0.0f);
    EXPECT_LT(st.antialiasedShare, 0.9f);
    EXPECT_GT(st.shadowedShare, 0.0f);
    EXPECT_LT(st.shadowedShare, 0.9f);

    int worst = 0, shaded = 0;
    const engine::RgbaImage plain = [&] {
        renderer_->settings().shadows = false;
        return frame(w);
    }();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            worst = std::max(worst, colorDiff(full.at(x, y), tiled.at(x, y)));
            if (colorDiff(full.at(x, y), plain.at(x, y)) > 20) ++shaded;
        }
    EXPECT_LE(worst, 2);
    EXPECT_GT(shaded, 60) << "the scene must show shadows for the comparison to mean anything";
}

TEST_F(RenderTest, SubtreeRendersIntoAnImage) {
    engine::World w;
    addMesh(w, test::cube(), {0, 0, 0}, unlit({1, 0, 0, 1}), 2.0f);  // not in the subtree
    engine::Node* root = w.sceneRoot().addChild("Model");
    engine::Node* body = root->addChild("Body");
    body->addComponent<engine::MeshRenderer>(test::cube(), unlit({0, 0, 1, 1}));
    body->setPosition({10, 0, 0});
    engine::Node camNode("Shot");
    auto* cam = camNode.addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.0f;
    cam->clearColor = {0, 0, 0, 0};
    camNode.setPosition({10, 0, -5});

    engine::RgbaImage img;
    ASSERT_TRUE(renderer_->renderToImage(*root, *cam, 64, 32, img));
    ASSERT_EQ(img.width(), 64);
    ASSERT_EQ(img.height(), 32);
    EXPECT_LE(colorDiff(img.at(32, 16), {0, 0, 255, 255}), 2);
    EXPECT_EQ(img.at(1, 1).a, 0);  // transparent around the model
    // A unit cube in a view 2 high and 4 wide covers a quarter of the width.
    const auto [lo, hi] = columnsOf(img, {0, 0, 255, 255});
    EXPECT_NEAR(hi - lo + 1, 16, 1);
}

// An image larger than the screen still gets every shadow, also far from its corner.
TEST_F(RenderTest, ShadowsFallAcrossAnImageLargerThanTheScreen) {
    engine::World w;
    engine::Node* sun = w.sceneRoot().addChild("Sun");
    auto* light = sun->addComponent<engine::Light>();
    light->shadowStrength = 0.5f;
    sun->setPosition({0, 10, 0});
    sun->lookAt({-3, 0, 0});  // down and a little to -x: the shadow shows beside the box
    engine::Node* root = w.sceneRoot().addChild("Model");
    engine::Material lit;
    lit.color = {0.5f, 0.5f, 0.5f, 1.0f};
    // A slab at the image's right, under a box.
    engine::Node* slab = root->addChild("Slab");
    slab->addComponent<engine::MeshRenderer>(test::cube(), lit);
    slab->setPosition({3.5f, -0.5f, 0});
    slab->setLocalScale({1.5f, 1, 1.5f});
    engine::Node* box = root->addChild("Box");
    box->addComponent<engine::MeshRenderer>(test::cube({1, 0, 0, 1}), lit);
    box->setPosition({3.5f, 2, 0});
    box->setLocalScale({0.5f, 0.5f, 0.5f});
    engine::Node camNode("Shot");
    auto* cam = camNode.addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;  // 8 x 6 units seen from above
    camNode.setPosition({0, 10, 0});
    camNode.lookAt({0, 0, 0.001f});
    const int width = 4 * kWidth, height = 4 * kHeight;

    auto shotAt = [&](bool shadows) {
        renderer_->settings().shadows = shadows;
        engine::RgbaImage img;
        EXPECT_TRUE(renderer_->renderToImage(*root, *cam, width, height, img));
        cam->setScreenSize(width, height);
        const glm::vec3 s = cam->worldToScreen({2.9f, 0, 0});  // in the shadow, far right
        return img.at(static_cast<int>(s.x), height - 1 - static_cast<int>(s.y));
    };
    const Rgba8 plain = shotAt(false), shaded = shotAt(true);
    EXPECT_LT(shaded.g + 20, plain.g) << "the slab must lie in the box's shadow";
}

TEST_F(RenderTest, CameraWithATargetDrawsThereAndNotOnTheScreen) {
    engine::World w;
    addCamera(w, {0, 0, -5}, {0, 0, 0});
    addMesh(w, test::cube(), {0, 0, 0}, unlit({1, 0, 0, 1}), 2.0f);
    engine::RenderTarget rt;
    ASSERT_TRUE(rt.create(32, 32));
    engine::Camera* side = addCamera(w, {-5, 0, 0}, {0, 0, 0});
    side->clearColor = {0, 1, 0, 1};
    side->orthographic = true;
    side->orthographicSize = 4.0f;  // the cube covers the middle quarter of the width
    side->target = &rt;
    side->depth = 10.0f;  // would draw over the screen camera if it went to the screen
    const engine::RgbaImage screen = frame(w);
    EXPECT_LE(colorDiff(screen.at(2, 2), kClear8), 2);
    engine::RgbaImage img;
    rt.read(img);
    EXPECT_LE(colorDiff(img.at(16, 16), {255, 0, 0, 255}), 2);
    EXPECT_LE(colorDiff(img.at(2, 2), {0, 255, 0, 255}), 2);
    side->target = nullptr;
}

TEST_F(RenderTest, CameraViewportDrawsIntoItsPartOfTheScreen) {
    engine::World w;
    engine::Camera* cam = addCamera(w, {0, 0, -5}, {0, 0, 0});
    cam->viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter (y counts from the bottom)
    renderer_->settings().backgroundColor = {0, 0, 0, 1};
    const engine::RgbaImage img = frame(w);
    EXPECT_LE(colorDiff(img.at(kWidth * 3 / 4, kHeight / 4), kClear8), 2);
    EXPECT_LE(colorDiff(img.at(kWidth / 4, kHeight / 4), {0, 0, 0, 255}), 2);
    EXPECT_LE(colorDiff(img.at(kWidth * 3 / 4, kHeight * 3 / 4), {0, 0, 0, 255}), 2);
}

}  // namespace
