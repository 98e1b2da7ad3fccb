#include <gtest/gtest.h>

#include <optional>

#include "composition/train_layout.h"
#include "play/catalogue/train_define.h"

using namespace Velorin::Kivuto;

namespace {

constexpr auto LEAD = WagonType::LEAD;
constexpr auto MIDDLE = WagonType::MIDDLE;
constexpr auto REAR = WagonType::REAR;

const TrainParam& row(const char* id) { return *TrainDefine::Instance().getParam(id); }

}  // namespace

TEST(TrainLayout, CouplerTypeFollowsTheCarsOnBothSides) {
    struct Case {
        std::optional<WagonType> left, right;
        ConnecterType type;
        bool main;
    };
    const Case cases[] = {
        {LEAD, MIDDLE, ConnecterType::LEFTRIGHT, false}, {MIDDLE, LEAD, ConnecterType::TARP, false},
        {REAR, REAR, ConnecterType::LEFTRIGHT, false},   {LEAD, REAR, ConnecterType::LEFTRIGHT, true},
        {LEAD, LEAD, ConnecterType::LEFTRIGHT, false},   {MIDDLE, MIDDLE, ConnecterType::TARP, false},
        {MIDDLE, REAR, ConnecterType::LEFTRIGHT, false}, {REAR, LEAD, ConnecterType::TARP, false},
        {REAR, MIDDLE, ConnecterType::TARP, false},      {std::nullopt, LEAD, ConnecterType::NONE, false},
        {LEAD, std::nullopt, ConnecterType::NONE, false}, {std::nullopt, std::nullopt, ConnecterType::NONE, false},
    };
    for (const Case& c : cases) {
        const CouplerRule r = TrainLayout::couplerType(c.left, c.right);
        EXPECT_EQ(r.type, c.type) << (c.left ? int(*c.left) : -1) << " " << (c.right ? int(*c.right) : -1);
        EXPECT_EQ(r.mainCoupling, c.main) << (c.left ? int(*c.left) : -1) << " " << (c.right ? int(*c.right) : -1);
    }
}

TEST(TrainLayout, PictureNames) {
    EXPECT_STREQ(TrainLayout::couplerSpriteName(ConnecterType::TARP), "Coupler_01");
    EXPECT_STREQ(TrainLayout::couplerSpriteName(ConnecterType::LEFTONLY), "Coupler_02L");
    EXPECT_STREQ(TrainLayout::couplerSpriteName(ConnecterType::RIGHTONLY), "Coupler_02R");
    EXPECT_STREQ(TrainLayout::couplerSpriteName(ConnecterType::LEFTRIGHT), "Coupler_02LR");
    EXPECT_STREQ(TrainLayout::couplerSpriteName(ConnecterType::NONE), "Coupler_02None");
    EXPECT_STREQ(TrainLayout::couplerSpriteName(static_cast<ConnecterType>(9)), "Coupler_02None") << "a bad record";

    EXPECT_EQ(TrainLayout::wagonSpriteName("Type12", LEAD, false), "Type12_01");
    EXPECT_EQ(TrainLayout::wagonSpriteName("Type12", MIDDLE, false), "Type12_02");
    EXPECT_EQ(TrainLayout::wagonSpriteName("Type12", REAR, false), "Type12_03");
    EXPECT_EQ(TrainLayout::wagonSpriteName("Type201", REAR, true), "Type201_03_1.00");

    // Only an openable train's lead car (coupled in front) or rear car (coupled behind) opens.
    const auto LR = ConnecterType::LEFTRIGHT;
    EXPECT_TRUE(TrainLayout::showsOpen(LEAD, true, std::nullopt, LR));
    EXPECT_FALSE(TrainLayout::showsOpen(LEAD, false, std::nullopt, LR));
    EXPECT_FALSE(TrainLayout::showsOpen(LEAD, true, LR, ConnecterType::NONE));
    EXPECT_TRUE(TrainLayout::showsOpen(REAR, true, LR, std::nullopt));
    EXPECT_FALSE(TrainLayout::showsOpen(REAR, true, ConnecterType::TARP, LR));
    EXPECT_FALSE(TrainLayout::showsOpen(MIDDLE, true, LR, LR));
}

TEST(TrainLayout, AddingInFrontOfALeadCarFirstPullsTheCouplerOntoItsCoupledNose) {
    // A one-car Type201 lead train: car at 0, front coupler at +MIDDLE_R = 1.57. Its nose is
    // 1.57 long free and 1.53 coupled.
    const TrainParam& lead = row("Type201");
    const TrainParam& mid = row("Type12");
    for (bool right : {true, false}) {
        const FrontAddition a = TrainLayout::addInFront(1.57f, 1.57f, {&lead, LEAD}, {&mid, MIDDLE}, right);
        EXPECT_TRUE(a.couplerMoved);
        EXPECT_FLOAT_EQ(a.couplerX, 1.53f);
        EXPECT_FLOAT_EQ(a.wagonX, 1.53f + 1.57f);
        EXPECT_FLOAT_EQ(a.newCouplerX, 1.53f + 3.14f);
        // Right half: the old train slides left by the new car, the new coupler lands where C was.
        EXPECT_FLOAT_EQ(a.shift, right ? -3.14f : 0.0f);
    }
    // A middle car at the front leaves the coupler alone; a new lead car in front is free there.
    const FrontAddition m = TrainLayout::addInFront(1.57f, 1.57f, {&mid, MIDDLE}, {&row("Type79"), LEAD}, true);
    EXPECT_FALSE(m.couplerMoved);
    EXPECT_FLOAT_EQ(m.wagonX, 1.57f + 1.57f);           // LEAD_L behind
    EXPECT_FLOAT_EQ(m.newCouplerX, 1.57f + 1.57f + 1.62f);  // LEAD_R1 in front, nothing coupled there
}

TEST(TrainLayout, AddingBehindARearCarIsTheMirror) {
    const TrainParam& rear = row("Type201");
    const TrainParam& mid = row("Type12");
    for (bool right : {true, false}) {
        const RearAddition a = TrainLayout::addBehind(-1.57f, -1.57f, {&rear, REAR}, {&mid, MIDDLE}, right);
        EXPECT_TRUE(a.couplerMoved);
        EXPECT_FLOAT_EQ(a.couplerX, -1.53f);
        EXPECT_FLOAT_EQ(a.wagonX, -1.53f - 1.57f);
        EXPECT_FLOAT_EQ(a.newCouplerX, -1.53f - 3.14f);
        // Left half: the old train slides right.
        EXPECT_FLOAT_EQ(a.shift, right ? 0.0f : 3.14f);
    }
    // A new rear car behind is free at its tail: REAR_L1.
    const RearAddition r = TrainLayout::addBehind(-1.57f, -1.57f, {&mid, MIDDLE}, {&rear, REAR}, false);
    EXPECT_FLOAT_EQ(r.newCouplerX, -1.57f - 1.57f - 1.57f);
}

TEST(TrainLayout, InsertingPushesThePartsApartByTheNewCarsCoupledHalves) {
    const Insertion lead = TrainLayout::insert({&row("Type79"), LEAD});
    EXPECT_FLOAT_EQ(lead.leftShift, -1.57f);
    EXPECT_FLOAT_EQ(lead.rightShift, 1.63f);  // LEAD_R2: a car is coupled in front
    const Insertion rear = TrainLayout::insert({&row("Type201"), REAR});
    EXPECT_FLOAT_EQ(rear.leftShift, -1.53f);  // REAR_L2
    EXPECT_FLOAT_EQ(rear.rightShift, 1.57f);
}

TEST(TrainLayout, RemovingAnEndCarFreesTheNeighboursNoseOrTail) {
    const TrainParam& t = row("Type201");
    // The left-most car (centre -5) goes; the REAR car right of it had its coupled tail (1.53)
    // at the coupler at -3.43, so its centre was at -1.90.
    const Removal l = TrainLayout::remove(-5.0f, -6.57f, -3.43f, {}, {&t, REAR});
    const float rearCentre = -3.43f + 1.53f + l.rightShift;
    EXPECT_NEAR(rearCentre, -5.0f + 1.57f, 1e-5f) << "REAR_L1 right of the new rear coupler at the removed centre";
    // The right-most car goes next to a LEAD car whose coupled nose ended at +3.43.
    const Removal r = TrainLayout::remove(5.0f, 3.43f, 6.57f, {&t, LEAD}, {});
    const float leadCentre = 3.43f - 1.53f + r.leftShift;
    EXPECT_NEAR(leadCentre, 5.0f - 1.57f, 1e-5f);
    // Between two cars the halves just close the gap.
    const Removal m = TrainLayout::remove(0.0f, -1.57f, 1.57f, {&t, MIDDLE}, {&t, MIDDLE});
    EXPECT_FLOAT_EQ(m.leftShift, 1.57f);
    EXPECT_FLOAT_EQ(m.rightShift, -1.57f);
}
