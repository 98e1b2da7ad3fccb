/*
 * Drives the screenshot component frame by frame against a GL renderer and checks the PNG files it
 * leaves in a temporary folder. The fixture sets up a world with a camera, a shutter spot and
 * coloured cubes standing in for train cars. A test starts a capture by a call or by simulated
 * keys, then has to step the world, because the pictures are taken over later frames. Results are
 * judged by the count of written files, the log, and pixels read back from disk.
 */
#include "presentation/screen_shot.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <regex>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/test_meshes.h"
#include "support/temp_dir.h"

using Velorin::Kivuto::ScreenShot;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    bool load(const std::filesystem::path& file) {
        int n = 0;
        // Asking for 4 channels makes stb convert to RGBA whatever the file holds, so the buffer
        // is w * h * 4 bytes and the channel count put in n is not needed.
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
        stbi_image_free(data);
        return true;
    }
    // Rows run from the top, 4 bytes a pixel: in a picture 100 wide, at(2, 2) starts at byte (2 *
    // 100 + 2) * 4 = 808. There is no bounds check, so x and y must lie inside the picture, and a
    // new load() can invalidate the pointer.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

class ScreenShotTest : public test::GlTest {
protected:
    TempDir out;
    engine::World world;
    engine::Input input;
    engine::Node* spot = world.sceneRoot().addChild("ShutterSpot");
    engine::Camera* camera = nullptr;
    ScreenShot* shot = nullptr;
    // The lookup set in SetUp() hands out pointers into this vector, so growing it later would
    // leave them dangling.
    std::vector<std::string> wagonTemplates;  // as the scene's template holder lists them

    void SetUp() override {
        test::GlTest::SetUp();
        world.time().maximumDeltaTime = 1.0f;
        // Three of the six special cars exist, each a cube of its own colour.
        const std::pair<const char*, glm::vec4> cars[] = {
            {"Type209_01", {1, 0, 0, 1}}, {"Type209_02", {0, 1, 0, 1}}, {"Type210_03", {0, 0, 1, 1}}};
        for (const auto& [name, colour] : cars) {
            wagonTemplates.push_back(name);
            // A plain copy, because a structured binding cannot be captured before C++20, and the
            // template's lambda outlives the cars array.
            const glm::vec4 c = colour;
            world.templates().add(name, [c](engine::Node& n) {
                engine::Material m;
                // Unlit, so the cube's pure colour reaches the picture and its channel can be
                // tested against 240.
                m.lit = false;
                m.color = c;
                n.addComponent<engine::MeshRenderer>(test::cube(), m);
            });
        }
        engine::Node* camNode = world.sceneRoot().addChild("Camera");
        camera = camNode->addComponent<engine::Camera>();
        camera->clearColor = {0.2f, 0.3f, 0.5f, 1.0f};
        camNode->setPosition({0, 0, -4});
        shot = world.sceneRoot().addChild("ScreenShot")->addComponent<ScreenShot>();
        shot->ShutterSpot = spot;
        // Null is the answer for a car that does not exist; three of the six names end here.
        shot->findWagonTemplate = [this](std::string_view name) -> const std::string* {
            for (const std::string& t : wagonTemplates)
                if (t == name) return &t;
            return nullptr;
        };
        shot->renderer = renderer_;
        shot->input = &input;
        shot->outputFolder = out.path().string();
    }
    void run(float seconds) {
        // The small slack absorbs rounding in the summed steps, which could otherwise add a frame.
        // run(0.05f) gives 3 frames.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            input.beginFrame();
            world.frame(1.0f / 60.0f);
        }
    }
};

TEST_F(ScreenShotTest, CaptureWritesAPictureOfEachSpecialCarThatExists) {
    engine::LogCapture log;
    shot->Capture();
    run(0.05f);
    EXPECT_EQ(spot->childCount(), 0) << "waits 0.1 s first";
    run(2.0f);
    EXPECT_EQ(shot->written(), 3);
    for (const char* name : {"Type209_01", "Type209_02", "Type209_03", "Type210_01", "Type210_02", "Type210_03"})
        EXPECT_TRUE(log.contains(name)) << name << " is logged";
    EXPECT_FALSE(std::filesystem::exists(out / "Type209_03.png"));
    EXPECT_EQ(spot->childCount(), 0) << "each car goes once it is taken";

    struct Expect {
        const char* file;
        int channel;  // the car's colour
    };
    for (const Expect& e : {Expect{"Type209_01.png", 0}, Expect{"Type209_02.png", 1}, Expect{"Type210_03.png", 2}}) {
        SCOPED_TRACE(e.file);
        Picture p;
        ASSERT_TRUE(p.load(out / e.file));
        EXPECT_EQ(p.w, kWidth);
        EXPECT_EQ(p.h, kHeight);
        const unsigned char* centre = p.at(kWidth / 2, kHeight / 2);
        EXPECT_GT(centre[e.channel], 240);
        EXPECT_EQ(centre[3], 255);
        EXPECT_EQ(p.at(2, 2)[3], 0) << "transparent where nothing was drawn";
    }
    EXPECT_EQ(camera->clearColor.a, 1.0f) << "the camera is given back as it was";
}

TEST_F(ScreenShotTest, ShortcutsNeedLeftShift) {
    input.keyDown(engine::Key::G);  // G alone: nothing
    run(0.2f);
    input.keyUp(engine::Key::G);
    EXPECT_EQ(shot->written(), 0);

    input.keyDown(engine::Key::LeftShift);
    input.keyDown(engine::Key::G);
    // Stepped directly, since run() would call beginFrame() between the key presses and the first
    // world frame that should see them.
    world.frame(1.0f / 60.0f);
    run(0.1f);
    ASSERT_EQ(shot->written(), 1);
    const std::string file = std::filesystem::path(shot->lastPath()).filename().string();
    EXPECT_TRUE(std::regex_match(file, std::regex(R"(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png)"))) << file;

    input.keyUp(engine::Key::G);
    input.keyDown(engine::Key::S);
    world.frame(1.0f / 60.0f);
    run(2.0f);
    // LeftShift is still held: one picture from G plus three from S, one for each car that exists.
    EXPECT_EQ(shot->written(), 4);
}

TEST_F(ScreenShotTest, NamesStayInsideTheFolderAndFollowTheirPattern) {
    engine::LogCapture log;
    shot->CaptureWithAlpha("../escaped");
    shot->CaptureWithAlpha("sub/dir");
    run(0.1f);
    EXPECT_EQ(shot->written(), 0);
    EXPECT_FALSE(std::filesystem::exists(out.path().parent_path() / "escaped.png"));
    EXPECT_TRUE(log.contains("refused"));

    EXPECT_EQ(ScreenShot::typeName(209, "_01"), "Type209_01");
    EXPECT_EQ(ScreenShot::typeName(7, "_03"), "Type07_03");
    // The expected text is in UTC while the name follows the local time zone, so the zone is
    // pinned and tzset() makes the C library read it again.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ScreenShot::timeName(1700000000), "2023-11-14_22-13-20");
}

}  // namespace
