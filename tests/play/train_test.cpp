// Trains on the track: placement, motion across pins, the bounce, the station cycle, the
// player's controls, vibrations and crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/fixtures/built_stage.h"
#include "play/crossing.h"
#include "track/rail.h"
#include "track/rail_path.h"

namespace Velorin::Kivuto::testing {
namespace {

// Positions run from the front coupler at 0 towards negative x, with a car halfway or so between
// each pair of couplers. Two cars and three couplers make five bodies.
UserTrain twoCars() {
    UserTrain t;
    for (float x : {0.0f, -1.9f, -3.6f}) t.userConnecters.push_back({1, x});
    t.userWagons.push_back({"Type12", 0, -0.95f, false});
    t.userWagons.push_back({"Type12", 2, -2.75f, false});
    return t;
}

TEST(Train, TwoCarsOnAnS0RailSitFromTheRearCouplerAtHalfLengthByTheEditorSpacing) {
    BuiltStage s(lineStage(30));
    Rail* start = s.rail(15);
    Train* t = s.placeTrain(twoCars(), start);
    ASSERT_EQ(t->wagonAndConnecterCount(), 5);
    ASSERT_EQ(t->wagons.size(), 5u);
    // Body 0 is the record's last coupler, body 1 its last car ... the last its front coupler.
    const float expected[] = {5.0f, 5.0f + 0.93f * 0.85f, 5.0f + 0.93f * 1.7f, 5.0f + 0.93f * 2.65f, 5.0f + 0.93f * 3.6f};
    // The record is laid out backwards from the middle of the 10 unit rail. Body 1 is the car at
    // -2.75, which is 0.85 ahead of the last coupler at -3.6, so it sits at 5 + 0.93 * 0.85. The
    // front coupler lands at about 8.35, still on the same rail, and rail 15 begins at x = 140.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t->targetRailPaths[i], start->railPath.get()) << i;
        EXPECT_NEAR(t->targetRailPathPositions[i], expected[i], 1e-4f) << i;
        EXPECT_NEAR(t->wagons[i]->node()->position().x, 140.0f + expected[i], 1e-3f) << i;
    }
    EXPECT_EQ(t->wagons[0]->mode, WagonAndConnecter::MODE::CONNECTER);
    EXPECT_EQ(t->wagons[1]->mode, WagonAndConnecter::MODE::WAGON);
    // The car models hang under the body frame: rear car first.
    ASSERT_TRUE(t->wagons[1]->body);
    // The rear car is body 1 but carries the model ending in 03; the front car, body 3, has the
    // one ending in 01.
    EXPECT_EQ(t->wagons[1]->body->name(), "Type12_03");
    EXPECT_EQ(t->wagons[3]->body->name(), "Type12_01");
    EXPECT_EQ(t->wagons[1]->body->parent()->name(), "Body2");
}

TEST(Train, PlacementReportsADeadEndAndLaysOutOnlyTheBodiesThatFit) {
    BuiltStage s(lineStage(14));
    Train* t = s.placeTrain(trainOfCars(16), s.rail(12));
    // At most three rails, 30 units, remain from rail 12 to the end of the line. The result is
    // false, yet the bodies that did fit keep their places, so placedCount() is the limit for
    // loops over placed bodies.
    EXPECT_FALSE(t->calculate(s.rail(12), 0, -1));
    EXPECT_LT(t->placedCount(), t->wagonAndConnecterCount());
    EXPECT_GT(t->placedCount(), 0);
}

TEST(Train, BodiesCrossPinsWithTheMinimumEntryAndStopAtDeadEnds) {
    BuiltStage s(lineStage(30));
    Train t;
    const RailPath* r5 = s.rail(5)->railPath.get();
    const RailPath* r6 = s.rail(6)->railPath.get();
    const RailPath* r4 = s.rail(4)->railPath.get();
    struct Case {
        const char* name;
        bool forward;
        float from, offset;
        const RailPath* wantPath;
        float want;
    } cases[] = {
        {"0.1 before the end, 0.4 on", true, 9.9f, 0.4f, r6, 0.3f},
        {"exactly to the end", true, 9.6f, 0.4f, r6, 0.001f},
        {"within the rail", true, 2.0f, 0.4f, r5, 2.4f},
        {"back over the start", false, 0.1f, 0.4f, r4, 9.7f},
        {"back exactly to the start", false, 0.4f, 0.4f, r4, 10.0f},
    };
    // Both calls change the path and the position they are given, so each case starts from fresh
    // copies. Going forward, 9.9 + 0.4 overruns the 10 unit rail by 0.3 and ends there on rail 6.
    // Landing exactly on the end also moves on, but to 0.001 and not 0. Going back, 0.1 - 0.4 =
    // -0.3 becomes 10 - 0.3 = 9.7 on rail 4.
    for (const Case& c : cases) {
        const RailPath* p = r5;
        float pos = c.from;
        const bool ok = c.forward ? t.f_calc(p, pos, c.offset) : t.b_calc(p, pos, c.offset);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_EQ(p, c.wantPath) << c.name;
        EXPECT_NEAR(pos, c.want, 1e-4f) << c.name;
    }
    const RailPath* last = s.rail(30)->railPath.get();
    float pos = 9.9f;
    // At a dead end the call reports false and leaves the path pointer on the rail where it was,
    // so it never becomes null here.
    EXPECT_FALSE(t.f_calc(last, pos, 0.4f));
    EXPECT_EQ(last, s.rail(30)->railPath.get());
    const RailPath* first = s.rail(1)->railPath.get();
    pos = 0.2f;
    EXPECT_FALSE(t.b_calc(first, pos, 0.4f));
}

TEST(Train, SpeedPointTwoAtThirtyFramesMovesEveryBodyPointFourAFrame) {
    BuiltStage s(lineStage(30));
    Train* t = s.placeTrain(trainOfCars(4), s.rail(10), 0.2f, 0.2f);
    // One frame passes before the positions are noted, so the three measured frames are all
    // ordinary running: 3 * 0.4 = 1.2.
    s.frames(1, 30);
    std::vector<float> before;
    for (auto& w : t->wagons) before.push_back(w->node()->position().x);
    s.frames(3, 30);
    for (std::size_t i = 0; i < t->wagons.size(); ++i)
        EXPECT_NEAR(t->wagons[i]->node()->position().x - before[i], 1.2f, 1e-3f) << i;
}

TEST(Train, ADeadEndTurnsTheTrainAndMovesItBackHalfAUnit) {
    BuiltStage s(lineStage(30));
    Train* t = s.placeTrain(trainOfCars(2), s.rail(29), 0.2f, 0.1f);
    // Run until the front is a hair before the end of the line.
    const float end = 300.0f;
    // The speed of 0.1 covers 0.2 a frame at this rate. The loop ends at the first front position
    // of 299.75 or beyond, and the count of 2000 keeps it from running on if the train never gets
    // there.
    for (int i = 0; i < 2000 && t->bodyPosition(t->placedCount() - 1).x < end - 0.25f; ++i) s.frames(1, 30);
    ASSERT_EQ(s.observer.count(TrainEvent::BOUNCE), 0);
    const int n = static_cast<int>(t->wagons.size());
    std::vector<float> before;
    for (int i = 0; i < n; ++i) before.push_back(t->bodyPosition(i).x);
    s.frames(1, 30);  // this frame's 0.2 would overrun the end
    EXPECT_FLOAT_EQ(t->speed, -0.1f);
    EXPECT_EQ(s.observer.count(TrainEvent::BOUNCE), 1);
    EXPECT_EQ(std::count(s.observer.sounds.begin(), s.observer.sounds.end(), Train::kBufferBumpClip), 1)
        << "a bump against the buffer stop";
    // The bounce frame replaces the normal step: all bodies go back by 0.5 from where they stood,
    // keeping their spacing. The next frame adds an ordinary 0.2 backwards, which makes 0.7.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(t->bodyPosition(i).x, before[i] - 0.5f, 1e-3f) << i;
    s.frames(1, 30);
    EXPECT_FALSE(t->moveForward);
    EXPECT_NEAR(t->bodyPosition(0).x, before[0] - 0.7f, 1e-3f);
}

TEST(Train, AnUnsetPointBranchBouncesATrainComingFromTheTrunk) {
    Stage st = pointStage();
    BuiltStage s(st);
    Pin* point = s.pin(110);
    ASSERT_TRUE(point && point->isPoint());
    Train* t = s.placeTrain(trainOfCars(1), s.rail(8), 0.2f, 0.2f);
    // Whichever way the branch leads, a train going through keeps running or meets the
    // siding's dead end and comes back: it never sticks or leaves the track.
    for (int k = 0; k < 2; ++k) {
        // 600 frames are 20 seconds, or up to 240 units of running for each setting of the point.
        s.frames(600, 30);
        for (int i = 0; i < t->placedCount(); ++i) {
            const glm::vec3 p = t->bodyPosition(i);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        }
        point->changeSwitchState();
    }
    EXPECT_GE(s.observer.count(TrainEvent::BOUNCE), 1);
}

TEST(Train, BrakingFromPointTwoAtThirtyFramesStopsAfterAbout247FramesAnd49Units) {
    BuiltStage s(lineStage(40));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(10), 0.2f, 0.2f);
    // The line is 400 units long, so the train can't reach this point and the stop leaves its
    // direction unchanged.
    t->endPointX = 1000.0f;  // no reversing here
    s.frames(1, 30);
    const float x0 = t->bodyPosition(0).x;
    t->InvokeBrake();
    // At this rate a frame takes 0.00081 off the speed, and 0.2 / 0.00081 is about 247 frames. The
    // distance follows from the mean step: 247 * 0.4 / 2 = 49.4. The same rate serves for speeding
    // up again, towards the speed remembered here.
    EXPECT_NEAR(t->brakeLate, 0.00081f, 0.00001f);
    EXPECT_EQ(t->accelLate, t->brakeLate);
    EXPECT_FLOAT_EQ(t->accelTargetAbsSpeed, 0.2f);
    int framesToStop = 0;
    while (t->speed != 0.0f && framesToStop < 400) {
        s.frames(1, 30);
        ++framesToStop;
    }
    EXPECT_NEAR(framesToStop, 247, 2);
    EXPECT_NEAR(t->bodyPosition(0).x - x0, 49.4f, 0.5f);
    EXPECT_EQ(s.observer.count(TrainEvent::STOP), 1);
    EXPECT_TRUE(t->moveForward);  // short of the reversing point

    // The cycle: 1 s, the departure sound, 4.5 s, then back up to the old speed.
    s.frames(28, 30);
    // 28 frames are 0.93 s, just short of the first second; four more make 1.07 s.
    EXPECT_EQ(s.observer.count(TrainEvent::LEAVE), 0);
    s.frames(4, 30);
    EXPECT_EQ(s.observer.count(TrainEvent::LEAVE), 1);
    EXPECT_EQ(s.observer.sounds.back(), "SE307_game_station");
    // Counted from the stop, this makes 163 frames or 5.43 s, still under the 5.5 s of both waits.
    // The next six bring it to 5.63 s.
    s.frames(131, 30);
    EXPECT_EQ(s.observer.count(TrainEvent::ACCEL), 0);
    s.frames(6, 30);
    EXPECT_EQ(s.observer.count(TrainEvent::ACCEL), 1);
    // Speeding up takes as long as braking, about 247 frames, so 260 are enough to reach cruising.
    s.frames(260, 30);
    EXPECT_EQ(s.observer.count(TrainEvent::CRUISE), 1);
    EXPECT_NEAR(t->speed, 0.2f, 0.001f);
    EXPECT_LE(t->speed, 0.2f);
}

TEST(Train, AStopAtTheFarEndReversesPastTheReversingPointOnly) {
    BuiltStage s(lineStage(30));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(15), 0.2f, 0.1f);
    const float front = t->bodyPosition(t->placedCount() - 1).x;
    struct Case {
        float reversingPoint;
        bool forwardAfter;
    } cases[] = {{front - 1.0f, false}, {front, false}, {front + 1.0f, true}};
    // OnStop() is called directly, so the position stays put and only the reversing point varies.
    // Going forward it is the front body that counts, and standing exactly on the point already
    // reverses.
    for (const Case& c : cases) {
        t->moveForward = true;
        t->endPointX = c.reversingPoint;
        t->OnStop();
        EXPECT_EQ(t->moveForward, c.forwardAfter) << c.reversingPoint;
    }
    t->moveForward = false;
    // Going backwards, body 0 leads and is compared with startPointX, again with equality counting
    // as reached.
    t->startPointX = t->bodyPosition(0).x;
    t->OnStop();
    EXPECT_TRUE(t->moveForward);
}

TEST(Train, HoldingTheBrakeFromLevel021PlaysTheStoppingSoundOnceAndStopsTheTrain) {
    BuiltStage s(lineStage(30));
    // The starting speed is 0.042, a level of 0.21 of the maximum.
    Train* t = s.placeTrain(trainOfCars(1), s.rail(15), 0.2f, 0.2f * 0.21f);
    for (int i = 0; i < 60; ++i) {
        t->moveTargetDecel();
        s.frames(1, 30);
    }
    int stops = 0;
    // The brake is still being held after the train has stopped, so a sound tied to speed zero
    // alone would be counted again on later frames.
    for (const auto& c : s.observer.sounds) stops += c == "SE308_game_brake_stop";
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(t->speed, 0.0f);
    EXPECT_GE(s.observer.count(TrainEvent::STOP), 1);
}

TEST(Train, TheAcceleratorTakesTheLevelUpByAHalfPercentAFrameInTheDirectionOfTravel) {
    BuiltStage s(lineStage(30));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(15), 0.2f, 0.0f);
    t->moveForward = false;
    // One call adds 0.005 of the maximum speed, 0.2 * 0.005 = 0.001, with the sign taken from
    // moveForward. No frame runs here, so the step belongs to the call.
    t->moveTargetAccel();
    EXPECT_FLOAT_EQ(t->speed, -0.001f);
    // 301 calls would add up to a level of about 1.5; the speed has to stop at the maximum.
    for (int i = 0; i < 300; ++i) t->moveTargetAccel();
    EXPECT_FLOAT_EQ(t->speed, -0.2f);
    EXPECT_TRUE(t->userInteraction);
}

TEST(Train, ATouchDuringTheWaitAfterAStopKeepsTheTrainInTheStation) {
    BuiltStage s(lineStage(40));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(10), 0.2f, 0.2f);
    t->endPointX = 1000.0f;
    s.frames(1, 30);
    t->InvokeBrake();
    while (t->speed != 0.0f) s.frames(1, 30);
    // A third of a second into the first wait, before the departure sound is due.
    s.frames(10, 30);
    t->moveTargetDecel();  // a touch at standstill
    // Ten seconds are well past the 5.5 s after which an untouched train would be moving off.
    s.frames(30 * 10, 30);
    EXPECT_EQ(t->speed, 0.0f);
    EXPECT_EQ(s.observer.count(TrainEvent::LEAVE), 0);
    EXPECT_EQ(s.observer.count(TrainEvent::ACCEL), 0);
    t->moveTargetAccel();
    EXPECT_GT(t->speed, 0.0f);
}

TEST(Train, ATouchCancelsBrakingAndBlocksTheNextBrakeForThreeSeconds) {
    BuiltStage s(lineStage(40));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(10), 0.2f, 0.2f);
    s.frames(1, 30);
    t->InvokeBrake();
    s.frames(5, 30);
    t->moveTargetAccel();
    // The braking ends in the frame after the touch, so one frame runs before the flag is read.
    s.frames(1, 30);
    EXPECT_FALSE(t->brakeMode);
    t->InvokeBrake();
    EXPECT_FALSE(t->brakeMode);
    // 95 frames are 3.17 s, just past the three second block.
    s.frames(95, 30);
    t->InvokeBrake();
    EXPECT_TRUE(t->brakeMode);
}

TEST(Train, WheelBeatAtFullLevelVibratesAtTheFourIntervalsAndRepeats) {
    BuiltStage s(lineStage(30));
    // Level 1 while hardly moving.
    Train* t = s.placeTrain(trainOfCars(1), s.rail(15), 0.0001f, 0.0001f);
    s.observer.vibrate = true;
    // Frames of a millisecond time the beats finely; the tolerance below is about two of them. One
    // round of the four intervals lasts 1.83 s, so 4 s hold the eight beats needed.
    s.frames(4000, 1000);
    const auto& v = s.observer.vibrations;
    ASSERT_GE(v.size(), 8u);
    const double want[] = {0.11, 0.31, 0.11, 1.3};
    // The first gap, i = 1, is 0.31 because want starts with the pause that leads into a round's
    // first beat.
    for (std::size_t i = 1; i < 8; ++i) EXPECT_NEAR(v[i] - v[i - 1], want[i % 4], 0.0021) << i;
    // Off in the settings or at a crawl: no beat.
    s.observer.vibrations.clear();
    s.observer.vibrate = false;
    s.frames(2000, 1000);
    EXPECT_TRUE(s.observer.vibrations.empty());
    s.observer.vibrate = true;
    t->speed = 0.00001f;  // level 0.1
    s.frames(2000, 1000);
    EXPECT_TRUE(s.observer.vibrations.empty());
}

TEST(Train, OnlyThePlayersTrainSoundsAndVibrates) {
    BuiltStage s(lineStage(40));
    Train* t = s.placeTrain(trainOfCars(1), s.rail(10), 0.0001f, 0.0001f);
    t->isAlterTrain1 = true;
    s.observer.vibrate = true;
    s.frames(1000, 1000);
    t->InvokeBrake();
    EXPECT_TRUE(s.observer.vibrations.empty());
    EXPECT_TRUE(s.observer.sounds.empty());
    // Events are still reported for such a train; just its sounds and vibrations are held back.
    EXPECT_EQ(s.observer.count(TrainEvent::BRAKE), 1);
}

TEST(Train, CrossingsCloseWithinTwoRailsOfEitherEndOfTheTrain) {
    // Crossing on rail 15; a one-car train (about 3 long) placed at various rails.
    struct Case {
        int startRail;
        bool closes;
    } cases[] = {{15, true}, {14, true}, {13, true}, {12, false}, {16, true}, {17, true}, {18, false}};
    // A new stage for each case keeps a crossing closed by one train from affecting the next.
    for (const Case& c : cases) {
        BuiltStage s(crossingStage(30, 15));
        auto* crossing = dynamic_cast<Crossing*>(s.rail(15)->crossing.get());
        ASSERT_TRUE(crossing);
        Train* t = s.placeTrain(trainOfCars(1), s.rail(c.startRail), 0.2f, 0.0f);
        // Placed from the middle of a 10 unit rail, the car fits on that rail, so the start rail
        // is where both ends are. From 13 to 15 is two rails and closes; from 12 it is three and
        // does not.
        t->checkCrossing();
        EXPECT_EQ(crossing->isLighting, c.closes) << c.startRail;
    }
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
