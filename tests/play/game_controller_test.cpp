// The play-scene controller over small stages: loading across frames, the default stage,
// crossings, the extra trains and the history, the camera target, the frame-rate test,
// scenery started and stopped, and a stage that cannot be loaded.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/preference_store.h"
#include "play/fixtures/play_scene.h"
#include "play/crossing.h"
#include "play/windmill1.h"
#include "shell/define.h"
#include "shell/template_holder.h"
#include "track/rail.h"

namespace Velorin::Kivuto::testing {
namespace {

TEST(GameController, WithNoStageChosenLoadsStage4AcrossFramesAndPlacesTheTrainAfterTheWait) {
    PlayScene s;
    s.folder.write("stage4", lineStage(30));
    // Neither a stage nor a train is given, so the controller must fall back on its own choice of
    // both.
    s.load(std::nullopt, std::nullopt);
    GameController* g = s.game();
    ASSERT_TRUE(g);
    EXPECT_EQ(Define::world_id, "stage4");
    EXPECT_FALSE(g->needClossingCheck);
    ASSERT_TRUE(Define::userTrain);  // the built-in first train
    EXPECT_EQ(g->state, GameController::STATE::LOAD);
    // One frame per file, then the build, then 0.03 s before the train.
    int frames = 0;
    // The limit of 30 frames ends the loop if the train never comes, and the ASSERT after it then
    // fails.
    while (!g->train && frames < 30) {
        s.frames(1, 60);
        ++frames;
    }
    ASSERT_TRUE(g->train);
    EXPECT_GE(frames, 3);
    EXPECT_EQ(g->state, GameController::STATE::TRAIN_PLAY);
    EXPECT_FLOAT_EQ(g->train->MAX_SPEED, 0.2f);
    EXPECT_FLOAT_EQ(g->train->speed, 0.1f);
    // At ten units a rail, 30 rails make a line of 300, so the train turns 25 short of each end:
    // at 25 and at 300 - 25 = 275.
    EXPECT_EQ(g->train->startPointX, 25.0f);
    EXPECT_EQ(g->train->endPointX, 275.0f);
    EXPECT_FALSE(g->altTrain1);
    EXPECT_EQ(s.world.time().fixedDeltaTime, 0.1f);
    EXPECT_EQ(Define::prefs().getInt(Define::prefKeyHowManyGames, 0), 1);
}

TEST(GameController, CrossingsAreCheckedOnStage2AndStage8WhereTwoMoreTrainsRun) {
    // Stage5 is written by the same crossingStage() call as stage2, so its missing crossing check
    // comes from the stage's name and not from a different track.
    struct Case {
        const char* stage;
        bool crossings;
        bool extraTrains;
    } cases[] = {{"stage2", true, false}, {"stage8", true, true}, {"stage5", false, false}};
    for (const Case& c : cases) {
        PlayScene s;
        s.folder.write(c.stage, c.extraTrains ? threeLineStage(30, c.stage) : crossingStage(30, 20, c.stage));
        s.load(c.stage, trainOfCars(3));
        s.run(0.5f, 30);
        GameController* g = s.game();
        ASSERT_TRUE(g && g->train) << c.stage;
        EXPECT_EQ(g->needClossingCheck, c.crossings) << c.stage;
        EXPECT_EQ(static_cast<bool>(g->altTrain1), c.extraTrains) << c.stage;
        if (!c.extraTrains) continue;
        ASSERT_TRUE(g->altTrain2);
        // The extra trains run on either side of the user train's starting speed of 0.1, one
        // slower and one faster.
        EXPECT_FLOAT_EQ(g->altTrain1->speed, 0.08f);
        EXPECT_FLOAT_EQ(g->altTrain2->speed, 0.12f);
        EXPECT_TRUE(g->altTrain1->isAlterTrain1);
        EXPECT_TRUE(g->altTrain2->isAlterTrain2);
        // Each on its own line, with its own reversing points.
        EXPECT_NEAR(g->altTrain1->bodyPosition(0).z, 40.0f, 1e-3f);
        EXPECT_NEAR(g->altTrain2->bodyPosition(0).z, 80.0f, 1e-3f);
        EXPECT_EQ(g->altTrain1->endPointX, 275.0f);
    }
}

TEST(GameController, ACrossingOnTheLineClosesAsTheTrainNearsAndOpensASecondAfterItLeaves) {
    PlayScene s;
    // The crossing is put on rail 19 of 30, and the loop below looks the rail up by that same
    // number.
    s.folder.write("stage2", crossingStage(30, 19));
    s.load("stage2", trainOfCars(1));
    s.run(0.2f, 30);
    GameController* g = s.game();
    ASSERT_TRUE(g && g->train);
    Rail* rail = nullptr;
    for (auto& [id, r] : g->stageRails)
        if (id == 19) rail = r.get();
    ASSERT_TRUE(rail && rail->crossing);
    auto* crossing = static_cast<RailCrossing*>(rail->crossing.get());
    bool closedSeen = false, reopened = false;
    auto* c = dynamic_cast<Crossing*>(crossing);
    ASSERT_TRUE(c);
    // Allows 40 seconds at 30 frames a second and stops at the first dark frame after a lit one.
    // The dark frames before the train comes near do not count as reopening, because closedSeen is
    // still false.
    for (int i = 0; i < 30 * 40 && !reopened; ++i) {
        s.frames(1, 30);
        if (c->isLighting) closedSeen = true;
        else if (closedSeen) reopened = true;
    }
    EXPECT_TRUE(closedSeen);
    EXPECT_TRUE(reopened);
    // When it reopens, the train is more than two rails past.
    EXPECT_GT(g->train->bodyPosition(0).x, 190.0f + 20.0f);
}

TEST(GameController, PlayingATrainWithASerialPutsItFirstInTheHistoryBeforeTheExtraTrainsAreTaken) {
    PlayScene s;
    s.folder.write("stage8", threeLineStage(30));
    UserTrains history;
    history.userTrains = {trainOfCars(2, "A"), trainOfCars(5, "B"), trainOfCars(7, "C")};
    // Stored before the load, since the controller takes its extra trains from the history while
    // the stage is set up.
    Define::setPlayTrainHistory(history);
    s.load("stage8", trainOfCars(4, "D"));
    s.run(0.5f, 30);
    GameController* g = s.game();
    ASSERT_TRUE(g && g->altTrain1 && g->altTrain2);
    EXPECT_EQ(g->altTrain1->userTrain.serial, "A");
    EXPECT_EQ(g->altTrain2->userTrain.serial, "B");
    const UserTrains saved = Define::playTrainHistory();
    // Three were stored and D was added in front, so a size of three means that an older entry had
    // to go.
    ASSERT_EQ(saved.userTrains.size(), 3u);
    EXPECT_EQ(saved.userTrains[0].serial, "D");
}

TEST(GameController, TheCameraFollowsBody19OfATenCarTrainAndItsTargetStaysWithinTheCars) {
    PlayScene s;
    s.folder.write("stage4", lineStage(30));
    s.load("stage4", trainOfCars(10));
    s.run(0.5f, 30);
    GameController* g = s.game();
    ASSERT_TRUE(g && g->train);
    // Ten cars give 21 bodies, indexes 0 to 20. The camera's target starts at 19, two less than
    // the count, and forward does not pass it; back stops at 1.
    ASSERT_EQ(g->train->wagons.size(), 21u);
    EXPECT_EQ(g->cameraTargetWagonCount, 19);
    g->cameraTargetWagonChangeForward();
    EXPECT_EQ(g->cameraTargetWagonCount, 19);
    // Eighteen steps lead from 19 down to 1, so 30 calls also press against the lower end.
    for (int i = 0; i < 30; ++i) g->cameraTargetWagonChangeBack();
    EXPECT_EQ(g->cameraTargetWagonCount, 1);
    g->cameraTargetWagonChangeForward();
    EXPECT_EQ(g->cameraTargetWagonCount, 2);
    // The rig closes on the followed body, raised by 0.5.
    s.run(1.0f, 30);
    const glm::vec3 body = g->train->wagons[2]->node()->position();
    // The train keeps moving while the rig closes in, so x is allowed to lag by half a unit; the
    // height has no such slack.
    EXPECT_NEAR(s.rig->position().x, body.x, 0.5f);
    EXPECT_NEAR(s.rig->position().y, body.y + 0.5f, 1e-3f);
    // The train goes on running for the next second, so an unchanged rig shows that it has stopped
    // following.
    g->cameraMode = GameController::CAMERA_MODE::STAY;
    const glm::vec3 kept = s.rig->position();
    s.run(1.0f, 30);
    EXPECT_EQ(s.rig->position(), kept);
}

TEST(GameController, TheFirstRunFrameRateTestTurnsHighQualityOffBelowFiftyOnlyOnce) {
    struct Case {
        float fps;
        bool hqAfter;
    } cases[] = {{49.9f, false}, {50.0f, true}};
    for (const Case& c : cases) {
        PlayScene s;
        s.folder.write("stage4", lineStage(30));
        // Must be on before the scene loads, or the test could not show that the controller turned
        // it off.
        Define::setIsHQOn(true);
        s.load("stage4", trainOfCars(1));
        engine::LogCapture log;
        const float dt = 1.0f / c.fps;
        // Runs five seconds' worth of frames and 110 more. At 50 frames a second that is about 250
        // + 110 = 360 frames, a little over seven seconds.
        for (int i = 0; i < static_cast<int>(5.0f / dt) + 110; ++i) s.world.frame(dt);
        GameController* g = s.game();
        EXPECT_FALSE(g->test_fps) << c.fps;
        EXPECT_EQ(Define::isHQOn(), c.hqAfter) << c.fps;
        EXPECT_EQ(s.world.time().targetFrameRate, c.hqAfter ? 60 : 30) << c.fps;
        // The mark is stored for both rates, so a device that passes is not tested again either.
        EXPECT_EQ(Define::prefs().getInt(Define::prefKeySetFirstPerformanceTest, 0), 1);
        // Once stored, a later visit does not test again.
        s.world.loadScene("Game");
        // Reloading makes a new controller, which is why s.game() is asked again below instead of
        // using g. At 30 frames a second a second test would fail, so the count must stay at 0.
        s.run(7.0f, 30);
        EXPECT_FALSE(s.game()->test_fps);
        EXPECT_EQ(s.game()->test_fps_count, 0);
    }
}

TEST(GameController, SceneryTurnsOnlyWhileTheTrainPlays) {
    PlayScene s;
    s.folder.write("stage4", lineStage(30));
    s.load("stage4", trainOfCars(1));
    TemplateHolder* holder = TemplateHolder::Instance();
    ASSERT_TRUE(holder && holder->sightParent);
    // The mill hangs under sightParent, where the controller finds the scenery to start and stop.
    // It is built by hand, so its wheel node has to be given too.
    auto* mill = holder->sightParent->addChild("Windmill")->addComponent<Windmill1>();
    mill->WheelPoint = mill->node()->addChild("Sails");
    // Two frames are too few for the load to finish, so the mill must still stand.
    s.frames(2, 30);
    EXPECT_FALSE(mill->isRotation);
    s.run(0.5f, 30);
    ASSERT_EQ(s.game()->state, GameController::STATE::TRAIN_PLAY);
    EXPECT_TRUE(mill->isRotation);
    // No frame runs between this and the check: the change of state itself must stop the mill.
    s.game()->changeState(GameController::STATE::LOAD);
    EXPECT_FALSE(mill->isRotation);
}

TEST(GameController, AStageThatCannotBeLoadedSaysSoAndOffersTheWayBack) {
    // Two ways to fail: with nothing written there is no file to read, while the second stage has
    // its meta data but no rails to build from.
    struct Case {
        const char* name;
        bool writeFiles;
        bool emptyStage;
    } cases[] = {{"missing files", false, false}, {"no rails", true, true}};
    for (const Case& c : cases) {
        PlayScene s;
        s.withUi = true;
        if (c.writeFiles) {
            Stage empty;
            empty.meta = WorldMeta("stage4", 1, "empty");
            s.folder.write("stage4", empty);
        }
        bool creationLoaded = false;
        // Stands in for the real creation scene and only notes that it was asked for.
        s.world.registerScene("Creation", [&](engine::World&, engine::Node&) { creationLoaded = true; });
        s.load("stage4", trainOfCars(1));
        s.run(1.0f, 30);
        GameController* g = s.game();
        ASSERT_TRUE(g) << c.name;
        EXPECT_FALSE(g->train) << c.name;
        // A failed load leaves the controller in LOAD for good, with no train, and the interface
        // never becomes ready.
        EXPECT_EQ(g->state, GameController::STATE::LOAD) << c.name;
        EXPECT_NE(g->loadError.find("stage4"), std::string::npos) << c.name;
        UIController* ui = g->uiController.get();
        ASSERT_TRUE(ui) << c.name;
        // The interface must show the controller's own message, which names the stage.
        EXPECT_EQ(ui->loadError, g->loadError) << c.name;
        EXPECT_FALSE(ui->isReady) << c.name;
        ui->actionBackFromLoadError();
        // The scene change is looked for after one more frame, not inside the button's action.
        s.frames(1, 30);
        EXPECT_TRUE(creationLoaded) << c.name;
    }
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
