/*
 * Steps a fixed-frame world through car and coupler animations and checks what is shown against
 * what is recorded. A move changes the shown position frame by frame, while the recorded one waits
 * for the end and the settled one gives the target at once. Every test starts from one car at
 * rest, made by the shared set-up, and looks at the state between runs of frames, so each check
 * depends on the time already spent above it.
 */
#include <gtest/gtest.h>

#include "composition/editor_fixture.h"
#include "engine/render/sprite.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::EditorTest;

namespace {

class EditorAnimationTest : public EditorTest {
protected:
    Wagon2D* car = nullptr;
    void SetUp() override {
        // The base set-up has to come first, since it makes the host and the train that the next
        // lines use.
        EditorTest::SetUp();
        train->Create("Type12", WagonType::MIDDLE);
        run(1.0f);
        car = train->firstWagon.get();
    }
    // The shown x at each sample time (seconds from now), moving in steps of a frame.
    std::vector<float> samples(TrainPiece2D* p, std::initializer_list<float> times) {
        // Times count from one common start, so they must ascend: {0.4, 0.7} runs 0.4 s and then
        // 0.3 s more. The small tolerance keeps rounding in the summed frame times from costing an
        // extra frame. The world stays at the last sample time afterwards.
        std::vector<float> out;
        const double t0 = now();
        for (float t : times) {
            while (now() - t0 < t - 1e-4) world.frame(kDt);
            out.push_back(p->shownPosX());
        }
        return out;
    }
};

}  // namespace

TEST_F(EditorAnimationTest, ABoundOvershootsThenSettlesAndIsRecordedAtTheEnd) {
    car->Move(1.0f, MoveType::BOUND);
    world.frame(kDt);
    EXPECT_EQ(car->localPosX, 0.0f) << "recorded only when the move ends";
    EXPECT_EQ(car->settledPosX(), 1.0f);
    // Eased as a whole (in-out sine): 1.2 is reached a little after 0.3 s and held across
    // the pause, then the settle back to 1 takes the last 0.3 s.
    const std::vector<float> x = samples(car, {0.4f, 0.7f, 0.85f});
    EXPECT_NEAR(x[0], 1.2f, 0.01f);
    EXPECT_GT(x[1], 1.0f);
    EXPECT_LT(x[1], 1.2f);
    EXPECT_FLOAT_EQ(x[2], 1.0f);
    EXPECT_EQ(car->localPosX, 1.0f);

    // With a main coupling the settle lasts 2 s.
    car->Move(-1.0f, MoveType::BOUND, true);
    // The move goes from 1 to 0, so the overshoot now lies below zero, at -0.2. The long settle is
    // still under way at 1 s, within 0.01 of the end at 2.4 s, and done by 2.6 s.
    const std::vector<float> y = samples(car, {1.0f, 2.4f, 2.6f});
    EXPECT_LT(y[0], 0.0f);
    EXPECT_GT(y[0], -0.2f) << "still settling back";
    EXPECT_LT(y[1], 0.0f);
    EXPECT_GT(y[1], -0.01f);
    EXPECT_FLOAT_EQ(y[2], 0.0f);
    EXPECT_EQ(car->localPosX, 0.0f);
}

TEST_F(EditorAnimationTest, AZeroBoundBumpsToTheGivenSideAndBack) {
    for (int dir : {-1, 1, 0}) {
        // A distance of zero has no sign, so the last argument gives the side: -1 peaks at -0.2, 1
        // at 0.2, and 0 stays put.
        car->Move(0.0f, MoveType::BOUND, false, dir);
        const std::vector<float> x = samples(car, {0.4f, 0.85f});
        EXPECT_NEAR(x[0], 0.2f * dir, 0.01f) << dir;
        EXPECT_FLOAT_EQ(x[1], 0.0f);
    }
}

TEST_F(EditorAnimationTest, SmoothEasesOutAndImmediatelyJumpsThenWaits) {
    car->Move(2.0f, MoveType::SMOOTH);
    // The move takes 0.8 s. After 0.2 s it has covered 1 - (3/4)^3 = 0.578 of the way, about 1.16
    // of 2.
    const std::vector<float> x = samples(car, {0.2f, 0.4f, 0.85f});
    EXPECT_GT(x[0], 2.0f * 0.5f) << "out-cubic: more than half the way after a quarter of the time";
    EXPECT_NEAR(x[1], 2.0f * 0.875f, 0.05f) << "1 - (1/2)^3 of the way at half time";
    EXPECT_FLOAT_EQ(x[2], 2.0f);

    car->Move(-2.0f, MoveType::IMMEDIATELY);
    world.frame(kDt);
    EXPECT_FLOAT_EQ(car->shownPosX(), 0.0f) << "shown at once";
    EXPECT_EQ(car->localPosX, 2.0f);
    run(0.85f);
    EXPECT_EQ(car->localPosX, 0.0f) << "recorded after the wait";
}

TEST_F(EditorAnimationTest, OverlappingMovesAllArrive) {
    car->Move(1.0f, MoveType::BOUND, true);
    // The first move is still settling here, so the second starts on top of it. Both distances
    // must add up, 1 + 0.5 = 1.5, whichever ends first.
    run(0.5f);
    car->Move(0.5f, MoveType::SMOOTH);
    EXPECT_FLOAT_EQ(car->settledPosX(), 1.5f);
    run(3.0f);
    EXPECT_FLOAT_EQ(car->localPosX, 1.5f);
    EXPECT_FLOAT_EQ(car->shownPosX(), 1.5f);
}

TEST_F(EditorAnimationTest, ACarFlashesInWithItsGlowFading) {
    engine::Sprite* s = car->sprite();
    car->Appear(Wagon2D::AppearType::DELAYANDBLINK);
    world.frame(kDt);
    EXPECT_EQ(s->color.a, 0.0f);
    EXPECT_EQ(s->brightness, TrainPiece2D::kGlowBrightness);
    EXPECT_EQ(s->outlineWidth, TrainPiece2D::kGlowOutline);
    run(0.25f);
    EXPECT_EQ(s->color.a, 0.0f) << "hidden for 0.3 s";
    run(0.1f);
    EXPECT_EQ(s->color.a, 1.0f);
    EXPECT_GT(s->brightness, 3.0f);
    run(0.5f);
    EXPECT_GT(s->brightness, 1.0f);
    EXPECT_LT(s->brightness, 3.0f);
    EXPECT_GT(s->outlineWidth, 0.0f);
    run(0.5f);
    EXPECT_EQ(s->brightness, 1.0f);
    EXPECT_EQ(s->outlineWidth, 0.0f);

    // Greeting a train just completed: shown at once, glowing for 2 s.
    car->Appear(Wagon2D::AppearType::NEWONSTAGE);
    run(1.5f);
    EXPECT_EQ(s->color.a, 1.0f);
    EXPECT_GT(s->brightness, 1.0f);
    run(0.6f);
    EXPECT_EQ(s->brightness, 1.0f);
}

TEST_F(EditorAnimationTest, ACouplerShowsAfterHalfASecondOrAtTheMainCoupling) {
    Connecter2D* c = train->GetLeadConnecter();
    engine::Sprite* s = c->sprite();
    struct Case {
        Connecter2D::AppearType type;
        bool connectLR;
        float hiddenUntil;
    };
    for (const Case& k : {Case{Connecter2D::AppearType::DELAY, false, 0.5f}, Case{Connecter2D::AppearType::DELAY, true, 2.2f},
                          Case{Connecter2D::AppearType::IMMEDIATELY, true, 0.0f}}) {
        c->Appear(k.type, k.connectLR, false);
        EXPECT_EQ(s->color.a, 0.0f);
        // For the immediate case this is a negative time, which rounds to no frames at all. The
        // others stop 0.05 s before the coupler is due, and the next run ends 0.05 s after.
        run(k.hiddenUntil - 0.05f);
        if (k.hiddenUntil > 0.0f) {
            EXPECT_EQ(s->color.a, 0.0f) << k.hiddenUntil;
        }
        run(0.1f);
        EXPECT_EQ(s->color.a, 1.0f) << k.hiddenUntil;
        EXPECT_EQ(s->brightness, 1.0f) << "no flash without blink";
    }
    EXPECT_TRUE(sparkled.empty());
}
