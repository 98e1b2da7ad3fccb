// A world that answers: a tap on the train, on each kind of scenery, on a level crossing or
// on the grass gives its own sound and motion, with the shipped models and behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "play/crossing.h"
#include "play/ferriswheel1.h"
#include "play/fixtures/play_scene.h"
#include "play/fixtures/test_stages.h"
#include "play/game_scene.h"
#include "play/play_model_hooks.h"
#include "play/stage_camera.h"
#include "play/ui_controller.h"
#include "play/windmill1.h"
#include "play/world_touch.h"
#include "track/independent_sight.h"
#include "track/rail.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;

namespace {

// Fixed step, so frame counts read as times: frames(20) is a third of a second and frames(60) is
// one second.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFinger = 1;

// Keeps clip names in the order they arrive, copied out of the string_view. Comparing the whole
// list with one name proves that a tap gave exactly one sound, not merely that the right one was
// among them.
struct SoundLog : TrainObserver {
    std::vector<std::string> clips;
    void onSceneSound(std::string_view clip) override { clips.emplace_back(clip); }
};

// The id does double duty: it names the model placed in the stage and is the sightName by which
// the test finds the node again.
struct Target {
    const char* id;
    float x;
    const char* clip;
};
// Along the line's north side, clear of each other and of the crossing's road at x 195.
constexpr Target kSights[] = {
    {"House1", 30, "TapHouse"},      {"Shop2", 40, "TapHouse"},     {"Tree1", 50, "TapTree"},
    {"TreeSakura2", 60, "TapTree"},  {"Windmill1", 75, "TapWindmill"}, {"FerrisWheel1", 95, "TapFerrisWheel"},
    {"WaterSquare5x5", 115, "TapWater"}, {"Block5x5", 128, "TapBlock"}, {"Farm1", 145, "TapFarm"},
    {"TokyoTower", 165, "TapCheer"},
};
constexpr float kSightZ = 18.0f;

// Builds the game scene with the row of sights and a train of four cars, then holds it still so
// that a tap aimed by lookAt meets what was placed there.
class WorldTouchTest : public ::testing::Test {
protected:
    PlayScene scene;
    SoundLog sounds;
    UIController* ui = nullptr;
    WorldTouch* touch = nullptr;
    StageCamera* rig = nullptr;

    WorldTouchTest() {
        // The same 1334 by 750 is given to the camera at the end of the constructor. Both must
        // agree, or a point from worldToScreen would mean another place to the input.
        scene.input.setScreenSize({1334, 750});
        registerPlayModelTemplates(scene.world.templates());
        scene.world.registerScene("Game", [](engine::World& w, engine::Node& root) {
            buildGameScene(w, root, {.report = false});
        });
        Stage st = crossingStage(30, 20, "stage2");
        int id = 1;
        for (const Target& t : kSights) {
            IndependentSightData s(id++, t.id, {t.x, 0.0f, kSightZ});
            st.data.independent_sights.push_back(s);
        }
        scene.folder.write("stage2", st);
        scene.load(std::string("stage2"), trainOfCars(4));
        // The train is not there straight after the load, so up to 30 frames are run, stopping as
        // soon as it appears.
        for (int i = 0; i < 30 && !scene.game()->train; ++i) frames(1);
        ui = scene.world.findFirst<UIController>();
        touch = ui ? ui->worldTouch.get() : nullptr;
        rig = ui ? ui->stageCamera : nullptr;
        // Connected after loading, so the log holds nothing from the load itself.
        scene.game()->listener = &sounds;
        // The train is paused and the camera mode set to STAY because the tests read a body's
        // position, move the rig there and then tap; neither may wander in between.
        scene.game()->trainPauseStart();
        scene.game()->cameraMode = GameController::CAMERA_MODE::STAY;
        if (rig) rig->cam->setScreenSize(1334, 750);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.input.beginFrame();
            scene.world.frame(kDt);
        }
    }
    // The screen point of a place, the camera looking down at it from above.
    glm::vec2 lookAt(glm::vec3 at, float lift) {
        // The rig is placed first and two frames are run before the projection is read, so the
        // camera has taken up its new place. The lift raises the aimed point above the ground: 1.0
        // for sights, 0.9 for a car, 0 for road and grass.
        rig->place(0.0f, 70.0f, 6.0f);
        rig->node()->setPosition(at);
        frames(2);
        const glm::vec3 s = rig->cam->worldToScreen(at + glm::vec3(0, lift, 0));
        return {s.x, s.y};
    }
    engine::Node* sightNode(const std::string& id) {
        for (auto* s : scene.world.findAll<IndependentSight>())
            if (s->sightName == id) return s->node();
        return nullptr;
    }
};

TEST_F(WorldTouchTest, EachKindOfSceneryAnswersWithItsSoundAndMotion) {
    ASSERT_TRUE(touch && rig);
    for (const Target& t : kSights) {
        SCOPED_TRACE(t.id);
        engine::Node* body = sightNode(t.id);
        ASSERT_TRUE(body);
        const glm::vec2 at = lookAt({t.x, 0.0f, kSightZ}, 1.0f);
        // The rest pose is taken after lookAt has run its frames and before the tap, so later
        // differences come from the answer.
        const glm::quat rot = body->localRotation();
        const glm::vec3 pos = body->localPosition(), scale = body->localScale();
        sounds.clips.clear();
        EXPECT_EQ(touch->answer(at), WorldTouch::Answer::SIGHT);
        EXPECT_EQ(sounds.clips, std::vector<std::string>{t.clip});
        // The windmill and the wheel are judged by their boost right after the tap; the other
        // sights must move their own node.
        if (auto* w = body->getComponentInChildren<Windmill1>()) {
            EXPECT_GT(w->boost, 0.0f) << "the sails spin faster";
        } else if (auto* f = body->getComponentInChildren<Ferriswheel1>()) {
            EXPECT_GT(f->boost, 0.0f) << "the wheel spins faster";
        } else {
            bool moved = false;
            // Any of 20 frames may show the motion, since a swing can pass through its rest pose
            // on a single one. The dot product is taken absolute because q and -q are one
            // rotation; 0.99999 is a turn of about half a degree.
            for (int f = 0; f < 20; ++f) {
                frames(1);
                moved = moved || glm::length(body->localPosition() - pos) > 1e-3f ||
                        glm::length(body->localScale() - scale) > 1e-3f ||
                        std::abs(glm::dot(body->localRotation(), rot)) < 0.99999f;
            }
            EXPECT_TRUE(moved) << "no motion";
            frames(60);
            EXPECT_LT(glm::length(body->localPosition() - pos) + glm::length(body->localScale() - scale), 1e-4f)
                << "it does not come back to rest";
        }
    }
}

TEST_F(WorldTouchTest, TheTrainSoundsItsHornAndBouncesTheCrossingRingsTheGrassPops) {
    ASSERT_TRUE(touch && rig);
    Train* train = scene.game()->train.get();
    ASSERT_TRUE(train && train->wagons.size() >= 5);
    // Bodies alternate between userConnecters (even) and userWagons (odd), so index 3 is a car,
    // and the size check above keeps it in range.
    const int car = 3;
    const glm::vec2 at = lookAt(train->bodyPosition(car), 0.9f);
    sounds.clips.clear();
    EXPECT_EQ(touch->answer(at), WorldTouch::Answer::TRAIN);
    const std::string horn = WorldTouch::hornOf(*train);
    EXPECT_TRUE(horn == "TrainHorn" || horn == "TrainHornHigh" || horn == "TrainWhistle") << horn;
    EXPECT_EQ(sounds.clips, std::vector<std::string>{horn});
    // The bounce is measured on this inner node, in its parent's space, so the place of the car on
    // the rails does not enter into it.
    engine::Node* body = train->wagons[car]->node()->find("AxisOfRotation/Body2");
    ASSERT_TRUE(body);
    frames(10);
    EXPECT_GT(body->localPosition().y, 0.05f) << "the car does not bounce";
    frames(60);
    EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f);

    const auto crossings = scene.world.findAll<Crossing>();
    ASSERT_EQ(crossings.size(), 1u);
    Crossing* crossing = crossings.front();
    // On the road, well away from the track: the crossing, not the grass.
    EXPECT_EQ(touch->answer(lookAt({195.0f, 0.0f, 9.0f}, 0.0f)), WorldTouch::Answer::CROSSING);
    // Read with no frame run after the tap, so the touch itself must switch the lights on.
    EXPECT_TRUE(crossing->isLighting);

    sounds.clips.clear();
    // Far from the sights, which end at x 165 on the other side of the line, and from the road at
    // x 195, so nothing but grass is left to answer.
    EXPECT_EQ(touch->answer(lookAt({250.0f, 0.0f, -30.0f}, 0.0f)), WorldTouch::Answer::GRASS);
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"TapGrass"});
}

// Through the interface: a tap answers, a drag that orbits the camera does not.
TEST_F(WorldTouchTest, ATapAnswersADragDoesNot) {
    ASSERT_TRUE(touch && rig);
    const glm::vec2 at = lookAt({30.0f, 0.0f, kSightZ}, 1.0f);
    sounds.clips.clear();
    // Pointer events go in after beginFrame and before the world's frame, so the interface sees
    // them in the frame they belong to.
    auto step = [&](auto inject) {
        scene.input.beginFrame();
        inject();
        scene.world.frame(kDt);
    };
    step([&] { scene.input.pointerDown(kFinger, at); });
    step([&] { scene.input.pointerUp(kFinger, at); });
    EXPECT_EQ(std::count(sounds.clips.begin(), sounds.clips.end(), "TapHouse"), 1);

    sounds.clips.clear();
    step([&] { scene.input.pointerDown(kFinger, at); });
    // Moves 10 pixels a frame up to 200, and the release comes at that last point, so it adds no
    // jump of its own.
    for (int i = 1; i <= 20; ++i) step([&] { scene.input.pointerMove(kFinger, at + glm::vec2(10.0f * i, 0.0f)); });
    step([&] { scene.input.pointerUp(kFinger, at + glm::vec2(200.0f, 0.0f)); });
    EXPECT_EQ(std::count(sounds.clips.begin(), sounds.clips.end(), "TapHouse"), 0);
    EXPECT_EQ(std::count(sounds.clips.begin(), sounds.clips.end(), "TapGrass"), 0);
}

}  // namespace
