/*
 * Composes trains car by car and checks the chain, the positions, the pictures, the sounds and the
 * stored record that result. A composed train is a chain in which couplers and cars alternate, so
 * n cars have n + 1 couplers, and the helpers walk it from the front or to the rear. Adding and
 * removing start animations, so tests run frames until these end before they read recorded
 * positions, or stop midway on purpose. The last tests build trains from records instead, which
 * have the pieces but not the chain.
 */
#include <gtest/gtest.h>

#include "composition/connecter_plus_button.h"
#include "composition/editor_fixture.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "composition/wagon_minus_button.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::EditorTest;

namespace {

constexpr auto LEAD = WagonType::LEAD;
constexpr auto MIDDLE = WagonType::MIDDLE;
constexpr auto REAR = WagonType::REAR;

// A missing piece or sprite gives a marker text, so that a failed comparison prints something
// readable and does not dereference null.
std::string pictureOf(const TrainPiece2D* p) {
    const auto* s = p ? p->sprite() : nullptr;
    return s ? s->spriteName : "<none>";
}

class Train2DTest : public EditorTest {
protected:
    Connecter2D* front() const { return train->GetLeadConnecter(); }
    // The first car is only an anchor and may stand anywhere in the chain, so the walk goes left
    // from it to the last car. Returns null for a train without cars.
    Connecter2D* rear() const {
        Wagon2D* w = train->firstWagon.get();
        while (w && w->leftWagon()) w = w->leftWagon();
        return w ? w->leftConnecter.get() : nullptr;
    }
    // The cars from the front to the rear.
    std::vector<Wagon2D*> cars() const {
        // Goes from coupler to car to coupler until a coupler has nothing on its left. This relies
        // on the links between the pieces, which trains built from a record do not have.
        std::vector<Wagon2D*> out;
        for (Connecter2D* c = front(); c && c->leftWagon; c = c->leftWagon->leftConnecter.get())
            out.push_back(c->leftWagon.get());
        return out;
    }
    // For additions that are mere preparation. Tests that look at a move while it runs call the
    // train directly, because here all animation is over on return.
    void add(Connecter2D* at, const char* id, WagonType type, bool right = true) {
        train->AddWagon(at, id, type, right);
        run(3.5f);  // past the longest bounce and the buttons' return
    }
};

}  // namespace

TEST_F(Train2DTest, ANewTrainIsOneCarBetweenTwoFreeCouplers) {
    train->Create("Type201", LEAD);
    world.frame(kDt);
    ASSERT_EQ(train->GetWagon2Ds().size(), 1u);
    ASSERT_EQ(train->GetConnecter2Ds().size(), 2u);
    Wagon2D* w = train->firstWagon.get();
    EXPECT_NEAR(w->localPosX, 0.0f, 1e-5f);
    // Middle-car lengths whatever the type.
    EXPECT_NEAR(front()->localPosX, 1.57f, 1e-5f);
    EXPECT_NEAR(rear()->localPosX, -1.57f, 1e-5f);
    EXPECT_EQ(front()->connecterType, ConnecterType::NONE);
    EXPECT_EQ(pictureOf(front()), "Coupler_02None");
    EXPECT_EQ(pictureOf(w), "Type201_01");
    EXPECT_FALSE(w->isOpen);
    EXPECT_EQ(count("SE239_creation_connect"), 1);
    EXPECT_FALSE(w->wagonMinusButton->button->interactable) << "one car cannot be taken out";
    EXPECT_TRUE(front()->connecterPlusButton->button->interactable);
    EXPECT_EQ(w->sprite()->color.a, 1.0f);
}

TEST_F(Train2DTest, ALeadCarOpensWhenACarIsCoupledInFrontAndClosesWhenItGoes) {
    train->Create("Type201", LEAD);
    world.frame(kDt);
    Wagon2D* lead = train->firstWagon.get();
    Connecter2D* c = front();
    train->AddWagon(c, "Type12", MIDDLE, true);
    // The coupler is pulled onto the coupled nose at once: 1.57 - (1.57 - 1.53).
    EXPECT_NEAR(c->localPosX, 1.53f, 1e-5f);
    EXPECT_EQ(pictureOf(lead), "Type201_01_1.00");
    EXPECT_TRUE(lead->isOpen);
    EXPECT_EQ(c->connecterType, ConnecterType::LEFTRIGHT);
    run(3.5f);
    // Button on the right half: the old train slid left by the new car, the new front
    // coupler took the old one's place.
    const std::vector<Wagon2D*> cs = cars();
    ASSERT_EQ(cs.size(), 2u);
    // Before the slide the new car stands at 1.53 + 1.57 = 3.10 and its front coupler at 4.67.
    // Everything then moves 3.14 to the left, which puts the front coupler at 1.53, the car at
    // -0.04, the old coupler at -1.61 and the lead car at -3.14.
    EXPECT_NEAR(front()->localPosX, 1.53f, 1e-5f);
    EXPECT_NEAR(cs[0]->localPosX, 1.53f + 1.57f - 3.14f, 1e-5f);
    EXPECT_NEAR(c->localPosX, 1.53f - 3.14f, 1e-5f);
    EXPECT_NEAR(lead->localPosX, -3.14f, 1e-5f);

    // Taking the middle car out frees the nose again: the lead car ends 1.57 behind the
    // new front coupler, which stands at the removed car's centre.
    const float removedAt = cs[0]->localPosX;
    train->RemoveWagon(cs[0]);
    run(1.0f);
    EXPECT_EQ(pictureOf(lead), "Type201_01");
    EXPECT_FALSE(lead->isOpen);
    ASSERT_EQ(cars().size(), 1u);
    EXPECT_NEAR(front()->localPosX, removedAt, 1e-5f);
    EXPECT_NEAR(lead->localPosX, removedAt - 1.57f, 1e-5f);
    EXPECT_EQ(count("SE235_creation_minus"), 1);
    EXPECT_EQ(train->GetConnecter2Ds().size(), 2u);
}

TEST_F(Train2DTest, WhichHalfTheButtonIsOnDecidesWhichPartMoves) {
    struct Case {
        bool atFront, right;
        float oldCarEnds;  // the first car, from 0
        float newCarEnds;
    };
    const Case cases[] = {
        {true, true, -3.14f, 0.0f},   // grows toward the middle: the old train slides left
        {true, false, 0.0f, 3.14f},   // only bumps; the new car is placed in front
        {false, false, 3.14f, 0.0f},  // behind, from the left half: the old train slides right
        {false, true, 0.0f, -3.14f},
    };
    for (const Case& k : cases) {
        // The member is replaced as well, since the helpers for the front and the rear work on it
        // and not on a local train.
        Train2D* t = train = newTrain();
        t->Create("Type12", MIDDLE);
        world.frame(kDt);
        Wagon2D* old = t->firstWagon.get();
        t->AddWagon(k.atFront ? front() : rear(), "Type12", MIDDLE, k.right);
        // The part that stays only bumps away from the new car and back.
        run(0.4f);
        // At 0.4 s the bump is at its peak of 0.2, pointing away from the side where the new car
        // was coupled: to the left if it came in front, to the right if behind.
        if (k.oldCarEnds == 0.0f) {
            EXPECT_NEAR(old->shownPosX(), k.atFront ? -0.2f : 0.2f, 0.02f);
        }
        run(1.0f);
        const std::vector<Wagon2D*> cs = cars();
        ASSERT_EQ(cs.size(), 2u);
        // The order depends on the end at which the car was added, so the new one is found by not
        // being the old one.
        Wagon2D* added = cs[0] == old ? cs[1] : cs[0];
        EXPECT_NEAR(old->localPosX, k.oldCarEnds, 1e-5f) << k.atFront << k.right;
        EXPECT_NEAR(added->localPosX, k.newCarEnds, 1e-5f) << k.atFront << k.right;
        // Shown and recorded places must agree again once the animation is over, for the part that
        // slid as well as for the part that bumped.
        EXPECT_NEAR(old->shownPosX(), old->localPosX, 1e-5f);
        t->node()->destroy();
        world.frame(kDt);
    }
}

TEST_F(Train2DTest, InsertingPushesTheLeftPartLeftAndTheRightPartRight) {
    train->Create("Type12", MIDDLE);
    world.frame(kDt);
    add(front(), "Type12", MIDDLE, false);  // cars at 3.14 and 0
    std::vector<Wagon2D*> before = cars();
    // The right-hand coupler of the rear car, at 1.57, is the one between the two cars.
    Connecter2D* between = before[1]->rightConnecter.get();
    train->AddWagon(between, "Type79", LEAD, true);
    run(1.5f);
    std::vector<Wagon2D*> cs = cars();
    ASSERT_EQ(cs.size(), 3u);
    // From the new car's centre at 1.57, its coupled nose reaches 1.63 to the front coupler at
    // 3.20, and the next car's centre is 1.57 further, at 4.77. Behind it, the coupler lands at 0
    // and the rear car at -1.57.
    EXPECT_NEAR(cs[0]->localPosX, 3.14f + 1.63f, 1e-5f) << "the front part by the lead car's coupled nose";
    EXPECT_NEAR(cs[1]->localPosX, 1.57f, 1e-5f) << "the new car stays at the coupler";
    EXPECT_NEAR(cs[2]->localPosX, -1.57f, 1e-5f) << "the rear part by its rear half";
    EXPECT_EQ(cs[1]->leftConnecter->connecterType, ConnecterType::TARP);
    // The lead car's nose faces right, so that side gets the nose coupling, while its plain left
    // end gets the ordinary joint.
    EXPECT_EQ(cs[1]->rightConnecter->connecterType, ConnecterType::LEFTRIGHT);
}

TEST_F(Train2DTest, RemovingTheLeftMostCarNextToARearCar) {
    train->Create("Type201", REAR);
    world.frame(kDt);
    Wagon2D* r = train->firstWagon.get();
    add(rear(), "Type12", MIDDLE, true);  // behind, from the right half: nothing slides
    // A rear car has its nose on the left, so a car coupled behind it opens the nose, just as one
    // in front does for a lead car.
    EXPECT_EQ(pictureOf(r), "Type201_03_1.00");
    Wagon2D* last = cars().back();
    // Taken before the removal, as both later positions are measured from where this car stood.
    const float at = last->localPosX;
    train->RemoveWagon(last);
    run(1.0f);
    ASSERT_EQ(cars().size(), 1u);
    EXPECT_NEAR(rear()->localPosX, at, 1e-5f) << "the new rear coupler at the removed car's centre";
    EXPECT_NEAR(r->localPosX, at + 1.57f, 1e-5f) << "REAR_L1 to its right";
    EXPECT_EQ(pictureOf(r), "Type201_03");
    EXPECT_EQ(train->firstWagon.get(), r);
}

TEST_F(Train2DTest, RemovingTheFirstCarHandsTheChainToANeighbour) {
    train->Create("Type12", MIDDLE);
    world.frame(kDt);
    Wagon2D* first = train->firstWagon.get();
    add(front(), "Type12", MIDDLE);
    Wagon2D* minusOfFirst = first;
    WagonMinusButton* button = first->wagonMinusButton.get();
    ASSERT_TRUE(button);
    // This car is the train's anchor, so another car has to take over that role or the rest of the
    // chain could no longer be reached from it.
    train->RemoveWagon(minusOfFirst);
    world.frame(kDt);
    ASSERT_TRUE(train->firstWagon);
    EXPECT_EQ(cars().size(), 1u);
    EXPECT_EQ(train->GetConnecter2Ds().size(), 2u);
    // One car left means one minus button and two plus buttons.
    EXPECT_EQ(host->createLayer->childCount(), 3) << "the car's minus button and its couplers' plus buttons went with them";
}

TEST_F(Train2DTest, PlusButtonsStopAtSixteenCarsAndMinusButtonsAtOne) {
    train->Create("Type12", MIDDLE);
    world.frame(kDt);
    auto plusEnabled = [&] {
        int n = 0;
        for (Connecter2D* c : train->GetConnecter2Ds()) n += c->connecterPlusButton->button->interactable ? 1 : 0;
        return n;
    };
    auto minusEnabled = [&] {
        int n = 0;
        for (Wagon2D* w : train->GetWagon2Ds()) n += w->wagonMinusButton->button->interactable ? 1 : 0;
        return n;
    };
    EXPECT_EQ(minusEnabled(), 0);
    EXPECT_EQ(plusEnabled(), 2);
    // After each pass the train has i cars. With two or more, every car can be taken out, and all
    // i + 1 couplers accept another car until the maximum is reached, when none does. Only one
    // frame runs per addition, so the counts have to be right while earlier moves are still going.
    for (int i = 2; i <= Train2D::MAX_WAGON_COUNT; ++i) {
        train->AddWagon(front(), "Type12", MIDDLE, i % 2 == 0);
        world.frame(kDt);
        EXPECT_EQ(minusEnabled(), i);
        EXPECT_EQ(plusEnabled(), i < Train2D::MAX_WAGON_COUNT ? i + 1 : 0) << i << " cars";
    }
    run(3.5f);
    // The first removal brings the train below the maximum, so plus buttons must be enabled again
    // from then on.
    while (train->GetWagon2Ds().size() > 1) {
        train->RemoveWagon(train->GetWagon2Ds().front());
        world.frame(kDt);
        EXPECT_GT(plusEnabled(), 0);
    }
    EXPECT_EQ(minusEnabled(), 0);
    // Every plus and minus button exists exactly once for the pieces left.
    world.frame(kDt);
    EXPECT_EQ(host->createLayer->childCount(), 3);
}

TEST_F(Train2DTest, AMainCouplingFlashesSparklesAndSoundsAfterTheBounce) {
    train->Create("Type201", LEAD);
    run(1.0f);
    Wagon2D* lead = train->firstWagon.get();
    Connecter2D* c = front();
    // The cue times below are measured from the moment of coupling, not from the start of the
    // test.
    const double t0 = now();
    // A rear car in front of a lead car brings two noses together, which makes this a main
    // coupling with the long bounce.
    train->AddWagon(c, "Type201", REAR, true);
    EXPECT_EQ(c->connecterType, ConnecterType::LEFTRIGHT);
    EXPECT_EQ(pictureOf(lead), "Type201_01_1.00");
    EXPECT_EQ(pictureOf(cars()[0]), "Type201_03_1.00") << "both noses open";
    EXPECT_TRUE(cars()[0]->isOpen);
    run(2.0f);
    // The sparkle has already come at about 1.9 s, but the coupler itself appears at about 2.2 s,
    // together with the sound, the voice and the vibration.
    EXPECT_EQ(c->sprite()->color.a, 0.0f) << "the coupler shows only when the noses meet";
    EXPECT_FALSE(host->creatingUIShown);
    run(1.5f);
    EXPECT_NEAR(when("sparkle", t0), 1.9, 0.05);
    ASSERT_EQ(sparkled.size(), 1u);
    EXPECT_EQ(sparkled[0], c);
    EXPECT_NEAR(when("SE238_creation_connect_main", t0), 2.2, 0.05);
    EXPECT_NEAR(when("V240_creation_connect_main1", t0), 2.2, 0.05);
    EXPECT_NEAR(when("vibrate 6", t0), 2.2, 0.05);
    // One from creating the train and one from adding the car: the main coupling sound comes on
    // top of the plain one and does not replace it.
    EXPECT_EQ(count("SE239_creation_connect"), 2) << "the plain coupling sound at every start and addition";
    EXPECT_EQ(c->sprite()->color.a, 1.0f);
    EXPECT_TRUE(host->creatingUIShown);

    // Without Japanese there is no voice, and without the setting no vibration; the main
    // coupling sound stays.
    cues.clear();
    // A default profile does not have Japanese as its language, which is enough to silence the
    // voice.
    DeviceProfile english;
    PlatformUtility::setProfile(english);
    Define::setIsVibOn(false);
    // Called directly, with no car added, so the counts can be read at once without running any
    // frames.
    train->PlayConnectSE(true, true);
    EXPECT_EQ(count("SE238_creation_connect_main"), 1);
    EXPECT_EQ(count("V240_creation_connect_main1"), 0);
    EXPECT_EQ(count("vibrate 6"), 0);
}

TEST_F(Train2DTest, TheButtonsComeBackAfterTheAnimation) {
    train->Create("Type12", MIDDLE);
    run(1.0f);
    train->AddWagon(front(), "Type12", MIDDLE, true);
    world.frame(kDt);
    EXPECT_FALSE(host->creatingUIShown) << "a car's move hides the plus and minus buttons";
    // The slide is still running after 0.7 s, and by 0.9 s it has ended and the buttons are back.
    run(0.7f);
    EXPECT_FALSE(host->creatingUIShown);
    run(0.2f);
    EXPECT_TRUE(host->creatingUIShown);
}

TEST_F(Train2DTest, ARecordMadeMidBounceEqualsTheOneMadeAfterIt) {
    train->Create("Type201", LEAD);
    run(1.0f);
    // Two cars are added behind the lead car, then a rear car in front of it, which gives rear,
    // lead, middle, rear from front to back.
    add(rear(), "Type12", MIDDLE, false);
    add(rear(), "Type201", REAR, false);
    train->AddWagon(front(), "Type201", REAR, true);  // a main coupling: a 2.5 s bounce
    run(1.2f);
    bool moving = false;
    for (Wagon2D* w : train->GetWagon2Ds()) moving = moving || w->shownPosX() != w->localPosX;
    // Guards the comparison: if nothing were moving at this point, two equal records would prove
    // nothing.
    ASSERT_TRUE(moving) << "the train still bounces";
    // Must be built from where the pieces will settle. Using the shown or the recorded places
    // would give positions from the middle of the bounce.
    const UserTrain during = train->CreateUserTrainData();
    run(3.0f);
    const UserTrain after = train->CreateUserTrainData();
    EXPECT_EQ(during.userWagons, after.userWagons);
    EXPECT_EQ(during.userConnecters, after.userConnecters);

    // Front to rear, relative to the front coupler, with the invariants of stored records.
    ASSERT_EQ(after.userWagons.size(), 4u);
    ASSERT_EQ(after.userConnecters.size(), 5u);
    // The front coupler is the origin of the record, and every later coupler has a smaller x
    // because the train extends to the left.
    EXPECT_EQ(after.userConnecters.front(), (UserConnecter{0, 0.0f}));
    EXPECT_EQ(after.userConnecters.back().connecterType, 0);
    for (std::size_t i = 1; i < after.userConnecters.size(); ++i)
        EXPECT_LT(after.userConnecters[i].localPosX, after.userConnecters[i - 1].localPosX);
    const int types[] = {2, 0, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after.userWagons[i].wagonType, types[i]);
    EXPECT_TRUE(after.userWagons[0].isOpen);
    EXPECT_TRUE(after.userWagons[1].isOpen);
    // The last car's nose faces the free end, so it stays closed, unlike the two noses that meet
    // at the second coupler.
    EXPECT_FALSE(after.userWagons[3].isOpen) << "nothing is coupled behind the last car";
    EXPECT_EQ(after.userConnecters[1].connecterType, 4);
    EXPECT_NEAR(after.userWagons[0].localPosX, -1.57f, 1e-5f);
    // The first car's centre is at -1.57, its nose reaches the coupler at -3.10, and the lead
    // car's nose adds as much again, which gives -4.63.
    EXPECT_NEAR(after.userWagons[1].localPosX, -1.57f - 1.53f - 1.53f, 1e-5f) << "noses coupled at 1.53 each";
    EXPECT_EQ(after.serial.size(), 14u);
}

TEST_F(Train2DTest, ADisplayTrainShowsItsRecordAsStored) {
    UserTrain record = Define::defaultTrain1();
    // An open lead car and one-sided couplers are put into the default record, so that a picture
    // worked out from the neighbours would differ from the stored one.
    record.userWagons[0] = {"Type201", 0, record.userWagons[0].localPosX, true};
    record.userConnecters[1].connecterType = 2;  // LEFTONLY: only records have it
    record.userConnecters[2].connecterType = 3;
    TrainSelectButton* tsb = nullptr;
    TrainEditButton* teb = nullptr;
    Connecter2D* last = nullptr;
    train->CreateTrainFromUserTrainData(record, tsb, teb, last);
    world.frame(kDt);
    const std::vector<Wagon2D*> ws = train->GetWagon2Ds();
    const std::vector<Connecter2D*> cs = train->GetConnecter2Ds();
    ASSERT_EQ(ws.size(), record.userWagons.size());
    ASSERT_EQ(cs.size(), record.userConnecters.size());
    for (std::size_t i = 0; i < ws.size(); ++i) {
        // Compared exactly and after a single frame: stored places are taken over unchanged,
        // without a starting move or a new calculation.
        EXPECT_EQ(ws[i]->localPosX, record.userWagons[i].localPosX);
        EXPECT_EQ(ws[i]->shownPosX(), record.userWagons[i].localPosX);
        EXPECT_EQ(static_cast<int>(ws[i]->wagonType), record.userWagons[i].wagonType);
        EXPECT_FALSE(ws[i]->leftConnecter || ws[i]->rightConnecter) << "no chain";
        EXPECT_FALSE(ws[i]->wagonMinusButton);
    }
    for (std::size_t i = 0; i < cs.size(); ++i) {
        EXPECT_EQ(cs[i]->localPosX, record.userConnecters[i].localPosX);
        EXPECT_EQ(static_cast<int>(cs[i]->connecterType), record.userConnecters[i].connecterType);
        // Without plus and minus buttons the train can be looked at but not composed, which is
        // also why the layer for creating stays empty further down.
        EXPECT_FALSE(cs[i]->connecterPlusButton);
    }
    EXPECT_EQ(pictureOf(ws[0]), "Type201_01_1.00");
    EXPECT_EQ(pictureOf(ws[1]), "Type12_02");
    EXPECT_EQ(pictureOf(ws.back()), "Type12_03");
    EXPECT_EQ(pictureOf(cs[1]), "Coupler_02L");
    EXPECT_EQ(pictureOf(cs[2]), "Coupler_02R");
    EXPECT_EQ(pictureOf(cs[3]), "Coupler_01");
    EXPECT_EQ(last, cs.back());
    ASSERT_TRUE(tsb && teb);
    // Each button hangs on a layer of the host and not under the train's own node, so destroying
    // the train has to remove them separately.
    EXPECT_EQ(tsb->node()->parent(), host->selectLayer);
    EXPECT_EQ(teb->node()->parent(), host->editLayer);
    EXPECT_EQ(host->createLayer->childCount(), 0);

    // The buttons go with the train.
    train->node()->destroy();
    world.frame(kDt);
    world.frame(kDt);
    EXPECT_EQ(host->selectLayer->childCount(), 0);
    EXPECT_EQ(host->editLayer->childCount(), 0);
}

TEST_F(Train2DTest, ABadRecordIsShownWithoutPicturesItCannotName) {
    UserTrain record;
    // Coupler types below and above the known range are both drawn as the free coupler. The
    // unknown car type 7 takes the rear picture's suffix, and the open flag still adds its own.
    record.userConnecters = {{-3, 0.0f}, {9, -3.14f}};
    record.userWagons = {{"NoSuchTrain", 7, -1.57f, true}};
    TrainSelectButton* tsb = nullptr;
    TrainEditButton* teb = nullptr;
    Connecter2D* last = nullptr;
    train->CreateTrainFromUserTrainData(record, tsb, teb, last);
    world.frame(kDt);
    ASSERT_EQ(train->GetWagon2Ds().size(), 1u);
    EXPECT_EQ(pictureOf(train->GetWagon2Ds()[0]), "NoSuchTrain_03_1.00") << "a name no atlas has: nothing drawn";
    EXPECT_EQ(pictureOf(train->GetConnecter2Ds()[0]), "Coupler_02None");
    EXPECT_EQ(pictureOf(last), "Coupler_02None");
    // Composing with an unknown train does nothing at all.
    Train2D* other = newTrain();
    other->Create("NoSuchTrain", LEAD);
    EXPECT_TRUE(other->GetWagon2Ds().empty());
}
