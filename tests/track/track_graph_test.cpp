/*
 * Checks the track graph piece by piece: rails and their two tips, pins that join tips, and the
 * choice of branch where three tips meet. Tests place rails and pins through TrackScene and call
 * AddTip by hand, so they control the order in which tips reach a pin. Where a query or a removal
 * also needs the way back from tip to pin, the test sets belongPin itself. Nodes and components
 * may be removed late, so such tests run one frame before they look for what is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "track/point_lever.h"
#include "track/rail_helper.h"
#include "track_fixture.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::expectNear;
using Velorin::Kivuto::testing::TrackScene;
using D = DIRECTION;
using T = DESTINATION;

namespace {
// Appends each turn to a vector owned by the test, so both the number and the order of turns can
// be compared. The vector must outlive the last turn.
struct RecordingLever : PointLever {
    std::vector<std::string>* calls;
    explicit RecordingLever(std::vector<std::string>* c) : calls(c) {}
    void TurnLeft() override { calls->push_back("left"); }
    void TurnRight() override { calls->push_back("right"); }
};

// A point at (10, 0, 0): the trunk comes in from the west, branches leave heading east.
struct PointScene : TrackScene {
    // These initialisers run after TrackScene's constructor, which they need because rail() uses
    // the builders. Coming from the west, the trunk starts at x = 0 and its end tip lies at x =
    // 10, where the straight branch starts.
    Rail* trunk = rail({0, 0, 0}, D::W, T::STRAIGHT);
    Rail* straight = rail({10, 0, 0}, D::W, T::STRAIGHT);
    Rail* left0 = rail({10, 0, 0}, D::W, T::TURNLEFT);
    // Placed where the lattice test makes it a 1-type curve; only its tips meet the pin.
    Rail* left1 = rail({2.9283f, 0, 0.8585f}, D::W, T::TURNLEFT);
    Rail* right0 = rail({10, 0, 0}, D::W, T::TURNRIGHT);
    Rail* right1 = rail({2.9283f, 0, -0.8585f}, D::W, T::TURNRIGHT);
    Rail* up = rail({10, 0, 0}, D::W, T::UP);
    // Still without tips: each test adds the ones it needs, in its own order.
    Pin* p = pin({10, 0, 0});
};
}  // namespace

// Goes through all 8 headings and 5 destinations, 40 rails in one scene.
TEST(RailBuilder, TipsPointOutOfTheRailForEveryHeadingAndDestination) {
    TrackScene scene;
    for (int f = 0; f < 8; ++f)
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE("from " + std::to_string(f) + " dest " + std::to_string(t));
            // Height and z are never zero, so a rail that ignored its start position would fail
            // the checks below.
            const glm::vec3 start(5.0f * f, 3.5f, -10.0f);
            Rail* r = scene.rail(start, static_cast<D>(f), static_cast<T>(t));
            ASSERT_NE(r, nullptr);
            // The heading is the opposite of the side the rail comes from: from W gives a rail
            // heading east. The start tip therefore points back along the heading, towards `from`,
            // and the end tip points towards `to`.
            EXPECT_EQ(r->direction, RailHelper::getInverseDirection(static_cast<D>(f)));
            EXPECT_EQ(r->getStartTip()->getWorldDirection(), r->fromto.from);
            EXPECT_EQ(r->getEndTip()->getWorldDirection(), r->fromto.to);
            EXPECT_TRUE(r->getStartTip()->isStartTip());
            EXPECT_FALSE(r->getEndTip()->isStartTip());
            // The model is named after its type, so attachments find it.
            EXPECT_EQ(r->node()->find("AxisOfRotation/" + std::string(railTypeName(r->railType))), r->railGO.get());
            expectNear(r->node()->position(), start, 1e-5f);
            expectNear(r->getStartTip()->node()->position(), start, 1e-4f);
            // Sampled 1e-4 short of the path's full length; the 0.01 tolerance below more than
            // covers that gap.
            const PathPoint end = r->railPath->getPoint(r->railPath->length() - 1e-4f);
            expectNear(r->getEndTip()->node()->position(), end.position, 0.01f);
        }
}

TEST(RailBuilder, MissingTemplateIsReportedNotBuilt) {
    TrackScene scene;
    // Slot 0 holds the model for the level straight asked for next, so that one rail cannot be
    // built.
    scene.rails->templates.railTemplates[0] = "NoSuchModel";
    engine::LogCapture log;
    EXPECT_EQ(scene.rail({0, 0, 0}, D::W, T::STRAIGHT), nullptr);
    EXPECT_TRUE(log.contains("NoSuchModel"));
    // A frame passes before counting, so a half-built node waiting for removal would not be
    // mistaken for one left behind.
    scene.world.frame(1 / 60.f);
    EXPECT_EQ(scene.track->childCount(), 0);
}

TEST(Builders, SecondBuilderInASceneRemovesItself) {
    TrackScene scene;
    auto* second = scene.world.sceneRoot().addChild("More")->addComponent<RailBuilder>();
    // The first builder stays the instance as soon as the second is added, before any frame has
    // run.
    EXPECT_EQ(RailBuilder::Instance(), scene.rails);
    scene.world.frame(1 / 60.f);
    // Looked up again through its node, because `second` may no longer point to a live component
    // after the frame.
    EXPECT_EQ(scene.world.sceneRoot().find("More")->getComponent<RailBuilder>(), nullptr);
    (void)second;
}

TEST(Pin, PointClassificationInEveryTipOrder) {
    // 0: trunk (end tip of the incoming straight), 1: start of the straight branch, 2: start of the curve.
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    // All 3! = 6 orders must give the same answer, so classification may not depend on which tip
    // came first. The trunk is the master since both other tips lead away from it; the curve turns
    // left and takes L, which leaves R to the straight.
    for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        // A fresh scene for each order, because the pin keeps the tips it was given.
        PointScene s;
        Tip* tips[3] = {s.trunk->getEndTip(), s.straight->getStartTip(), s.left0->getStartTip()};
        for (int i : order) s.p->AddTip(tips[i]);
        EXPECT_EQ(s.p->pointTipMaster.get(), tips[0]);
        EXPECT_EQ(s.p->pointTipBranchL.get(), tips[2]);
        EXPECT_EQ(s.p->pointTipBranchR.get(), tips[1]);
    }
}

// With no straight branch, left and right are relative: both curves turn the same way, yet each
// must get a slot of its own.
TEST(Pin, TwoCurvesToTheSameSideTellTheTighterOne) {
    struct Case { const char* what; bool left; bool zeroFirst; };
    for (const Case c : {Case{"left, C0 first", true, true}, Case{"left, C1 first", true, false},
                         Case{"right, C0 first", false, true}, Case{"right, C1 first", false, false}}) {
        SCOPED_TRACE(c.what);
        PointScene s;
        Tip* zero = (c.left ? s.left0 : s.right0)->getStartTip();
        Tip* one = (c.left ? s.left1 : s.right1)->getStartTip();
        // The rail type follows from the start position. Should the fixture's coordinates yield a
        // 0-type curve, the test would compare two equal curves, so it stops here.
        ASSERT_EQ(one->getRail()->railType, c.left ? RAIL_TYPE::C1_L : RAIL_TYPE::C1_R);
        s.p->AddTip(s.trunk->getEndTip());
        s.p->AddTip(c.zeroFirst ? zero : one);
        s.p->AddTip(c.zeroFirst ? one : zero);
        // The 0-type curve turns away harder: it is the outer branch on its side.
        EXPECT_EQ((c.left ? s.p->pointTipBranchL : s.p->pointTipBranchR).get(), zero);
        // The gentler curve takes the opposite slot although it turns the same way. With two left
        // curves, C0_L is branch L and C1_L is branch R.
        EXPECT_EQ((c.left ? s.p->pointTipBranchR : s.p->pointTipBranchL).get(), one);
    }
}

TEST(Pin, UnsteerablePointsHaveNoBranches) {
    {
        PointScene s;
        // Two straights from the same place have no left or right between them, so neither can be
        // given a slot.
        Rail* straight2 = s.rail({10, 0, 0}, D::W, T::STRAIGHT);
        engine::LogCapture log;
        for (Tip* t : {s.trunk->getEndTip(), s.straight->getStartTip(), straight2->getStartTip()}) s.p->AddTip(t);
        EXPECT_TRUE(log.contains("Both Tips is STRAIGHT!"));
        EXPECT_EQ(s.p->pointTipBranchL.get(), nullptr);
        EXPECT_EQ(s.p->pointTipBranchR.get(), nullptr);
        EXPECT_EQ(s.p->getConnectTip(s.trunk->getEndTip()), nullptr);  // a dead end from the trunk
        // The trunk is still known as master, so travel from a branch goes through even though
        // travel from the trunk stops.
        EXPECT_EQ(s.p->getConnectTip(straight2->getStartTip()), s.trunk->getEndTip());
    }
    {
        PointScene s;
        // A slope beside a curve is no steerable pair either: the master is found but both branch
        // slots stay null.
        for (Tip* t : {s.trunk->getEndTip(), s.up->getStartTip(), s.left0->getStartTip()}) s.p->AddTip(t);
        EXPECT_EQ(s.p->pointTipMaster.get(), s.trunk->getEndTip());
        EXPECT_EQ(s.p->pointTipBranchL.get(), nullptr);
        EXPECT_EQ(s.p->pointTipBranchR.get(), nullptr);
    }
}

TEST(Pin, ConnectTipAtOneTwoAndThreeTips) {
    PointScene s;
    Tip* trunk = s.trunk->getEndTip();
    Tip* straight = s.straight->getStartTip();
    Tip* curve = s.left0->getStartTip();
    s.p->AddTip(trunk);
    // A lone tip leads nowhere; the answer is null, which callers must expect at the end of a
    // line.
    EXPECT_EQ(s.p->getConnectTip(trunk), nullptr);
    s.p->AddTip(straight);
    EXPECT_EQ(s.p->getConnectTip(trunk), straight);
    EXPECT_EQ(s.p->getConnectTip(straight), trunk);
    // Two tips make a plain joint, where each leads to the other and no switch is involved.
    EXPECT_FALSE(s.p->isPoint());
    s.p->AddTip(curve);
    EXPECT_TRUE(s.p->isPoint());
    EXPECT_EQ(s.p->getConnectTip(trunk), straight);  // starts set to R
    EXPECT_EQ(s.p->getConnectTip(curve), trunk);     // branches always lead to the trunk
    EXPECT_EQ(s.p->getConnectTip(straight), trunk);
    // isBranch tells whether the way divides when coming from this tip. That holds for the trunk,
    // not for the branch tips themselves.
    EXPECT_TRUE(s.p->isBranch(trunk));
    EXPECT_FALSE(s.p->isBranch(curve));

    std::vector<std::string> calls;
    // Added only after the three tips are in, so the list holds just the turns caused by the two
    // switch changes below.
    s.p->node()->find("Point/PointCollider")->addComponent<RecordingLever>(&calls);
    std::vector<std::string> sounds;
    // Takes the place of sound playback. The clip name arrives as a view and is copied into a
    // string before it is kept.
    s.pins->playEffect = [&](std::string_view clip) { sounds.emplace_back(clip); };
    // From the initial R to L and back again: the route from the trunk changes each time, and the
    // lever and the sound each follow once per change.
    s.p->changeSwitchState();
    EXPECT_EQ(s.p->switchState, Pin::SWITCH_STATE::L);
    EXPECT_EQ(s.p->getConnectTip(trunk), curve);
    s.p->changeSwitchState();
    EXPECT_EQ(s.p->getConnectTip(trunk), straight);
    EXPECT_EQ(calls, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"SE901_common_btn_default", "SE901_common_btn_default"}));

    // A fourth tip leaves the classification as it was.
    s.p->AddTip(s.right0->getStartTip());
    // The curve and the straight keep their slots although the new tip is a right curve, which
    // would otherwise compete for R.
    EXPECT_EQ(s.p->pointTipBranchL.get(), curve);
    EXPECT_EQ(s.p->pointTipBranchR.get(), straight);
}

TEST(Pin, GraphQueriesAndRemoval) {
    PointScene s;
    Tip* trunk = s.trunk->getEndTip();
    for (Tip* t : {trunk, s.straight->getStartTip(), s.up->getStartTip()}) s.p->AddTip(t);
    // Sets the other half of the link: the pin lists the tips, and each tip must lead back to its
    // pin.
    for (Tip* t : {trunk, s.straight->getStartTip(), s.up->getStartTip()}) t->belongPin = s.p;
    EXPECT_TRUE(s.p->isExistSlope());
    EXPECT_EQ(s.p->getRails(), (std::vector<Rail*>{s.trunk, s.straight, s.up}));
    // The asked tip is left out and the others keep the order in which they were added.
    EXPECT_EQ(s.p->getOppositeTips(trunk), (std::vector<Tip*>{s.straight->getStartTip(), s.up->getStartTip()}));
    EXPECT_EQ(s.p->getOppositeTip(trunk), nullptr);  // only with exactly two tips

    // Deleting the slope takes its tip off the pin. With two tips left the pin is a plain joint
    // again: the master is cleared and getOppositeTip has a single answer.
    s.up->deleteRail();
    EXPECT_EQ(s.p->tips.size(), 2u);
    EXPECT_EQ(s.p->pointTipMaster.get(), nullptr);
    EXPECT_EQ(s.p->getOppositeTip(trunk), s.straight->getStartTip());
    EXPECT_FALSE(s.p->isExistSlope());

    Pin* end = s.pin({20, 0, 0});
    end->AddTip(s.straight->getEndTip());
    s.straight->getEndTip()->belongPin = end;
    // The straight's end tip is alone on its pin, which makes the rail an end point. The trunk's
    // start tip has no pin at all, and that does not count.
    EXPECT_TRUE(s.straight->isEndPoint());
    EXPECT_FALSE(s.trunk->isEndPoint());
    // The reference turns false once the node is destroyed, while a plain pointer could not be
    // tested afterwards.
    engine::Ref<engine::Node> endNode(end->node());
    end->onDeleteRail(s.straight->getEndTip());
    s.world.frame(1 / 60.f);
    EXPECT_FALSE(endNode);  // a pin left with no tips is gone
}

TEST(Rail, DestinationFromEitherTipAndAttachmentKinds) {
    TrackScene s;
    Rail* up = s.rail({0, 0, 0}, D::W, T::UP);
    Rail* right1 = s.rail({2.9283f, 0, -0.8585f}, D::W, T::TURNRIGHT);
    ASSERT_EQ(right1->railType, RAIL_TYPE::C1_R);
    EXPECT_EQ(up->getDestinationFromTip(up->getStartTip()), T::UP);
    // Seen from the end tip the rail is travelled backwards, so up becomes down, and a right turn
    // becomes a left one below.
    EXPECT_EQ(up->getDestinationFromTip(up->getEndTip()), T::DOWN);
    EXPECT_EQ(right1->getDestinationFromTip(right1->getEndTip()), T::TURNLEFT);
    EXPECT_EQ(up->getOppositeTip(up->getStartTip()), up->getEndTip());
    EXPECT_EQ(up->getOppositeTip(up->getEndTip()), up->getStartTip());
    EXPECT_TRUE(up->isSlope());
    EXPECT_FALSE(right1->isSlope());

    struct Case { std::optional<std::string> id; bool station; bool crossing; };
    const Case cases[] = {{std::nullopt, false, false}, {"", false, false},           {"Station", true, false},
                          {"Station_island", true, false}, {"Station_local", true, false},
                          {"Station_elevated", true, false}, {"Platform", false, false},
                          {"Crossing1", false, true},   {"Crossing2", false, true}, {"Tunnel_S0", false, false}};
    // One rail is reused with changing ids, so both queries must go by the current id. An absent
    // id and an empty one count alike as no attachment.
    for (const auto& c : cases) {
        up->railAttachmentId = c.id;
        EXPECT_EQ(up->isStation(), c.station) << c.id.value_or("none");
        EXPECT_EQ(up->isCrossing(), c.crossing) << c.id.value_or("none");
    }
}

// A pin at level n carries n - 1 girders, and none at levels 0 and 1. Level 3 gives two, at local
// heights 0 and -3.5.
TEST(Pin, GirdersByLevel) {
    struct Case { int level; int girders; };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE(c.level);
        TrackScene s;
        Pin* p = s.pin({5, 3.5f * (c.level - 1), 5}, c.level);
        // The overload with an angle builds at once; the one without is a routine that has to be
        // started on the scheduler.
        p->addGirder(90.0f);
        ASSERT_EQ(int(p->girders.size()), c.girders);
        EXPECT_EQ(p->hasGirder, c.girders > 0);
        for (int i = 0; i < c.girders; ++i) {
            engine::Node* g = p->girders[i].get();
            EXPECT_EQ(g->name(), "Girder");
            EXPECT_EQ(g->parent(), p->node());
            expectNear(g->localPosition(), {0, -3.5f * i, 0}, 1e-6f);
            // Turned like a heading: 90 degrees takes its x axis from east to north.
            expectNear(g->transformDirection({1, 0, 0}), {0, 0, 1}, 1e-5f);
        }
        if (c.girders) EXPECT_FLOAT_EQ(p->girderDegree, 90.0f);
        // Also called at levels 0 and 1, where there is nothing to remove.
        p->removeGirders();
        EXPECT_FALSE(p->hasGirder);
        EXPECT_TRUE(p->girders.empty());
    }
}

TEST(PinBuilder, PointMarkersShowOnlyAtPoints) {
    PointScene s;
    for (Tip* t : {s.trunk->getEndTip(), s.straight->getStartTip(), s.left0->getStartTip()}) s.p->AddTip(t);
    Pin* joint = s.pin({0, 0, 0});
    // One tip only, so this pin is no point and its marker must stay hidden.
    joint->AddTip(s.trunk->getStartTip());
    s.pins->showTrainModePoints();
    EXPECT_TRUE(s.p->node()->find("Point")->activeSelf());
    EXPECT_FALSE(joint->node()->find("Point")->activeSelf());
}

TEST(Pin, GirderRoutineTurnsToTheFirstTip) {
    TrackScene s;
    Rail* diagonal = s.rail({0, 7, 0}, D::SW, T::STRAIGHT);  // heading NE
    Pin* p = s.pin({0, 7, 0}, 3);
    p->AddTip(diagonal->getStartTip());  // points SW: 225 degrees
    // Started as a routine with no angle given, so the angle has to come from the pin's first tip.
    // One frame is enough for it to finish.
    s.world.scheduler().start(p->addGirder(), p);
    s.world.frame(1 / 60.f);
    ASSERT_EQ(p->girders.size(), 2u);
    EXPECT_FLOAT_EQ(p->girderDegree, 225.0f);
    const float h = std::sqrt(0.5f);
    // At 225 degrees the x axis turns to (cos 225, sin 225) in x and z, which is about (-0.707,
    // -0.707).
    expectNear(p->girders[1]->transformDirection({1, 0, 0}), {-h, 0, -h}, 1e-5f);
}

TEST(TrackTemplates, TakenFromATemplateHolder) {
    // trackTemplatesFrom accepts this local type, so it goes by member names; renaming a field
    // here or there breaks the match.
    struct Holder {  // the fields of the scene's template holder
        engine::Ref<engine::Node> nodeParent, sightParent;
        std::string railTemplate = "RailX", pinTemplate, girderTemplate = "G", sightTemplate;
        std::vector<std::string> railTemplates = {"A0", "A1"}, sightTemplates = {"Sight_House1"},
                                 railAttachmentTemplates;
    };
    TrackScene s;
    Holder h;
    h.nodeParent = s.track;
    const TrackTemplates t = trackTemplatesFrom(h);
    EXPECT_EQ(t.nodeParent.get(), s.track);
    EXPECT_EQ(t.railTemplate, "RailX");
    EXPECT_EQ(t.pinTemplate, "Pin");  // an empty name keeps the default
    EXPECT_EQ(t.girderTemplate, "G");
    // The holder lists two rail models, which replace slots 0 and 1. Slot 2 and later keep their
    // defaults.
    EXPECT_EQ(t.railTemplates[1], "A1");
    EXPECT_EQ(t.railTemplates[2], "C0_L");
    EXPECT_TRUE(TrackTemplates::listed(t.sightTemplates, "Sight_House1"));
    // A list with entries admits only the names in it.
    EXPECT_FALSE(TrackTemplates::listed(t.sightTemplates, "Sight_Tree1"));
    EXPECT_TRUE(TrackTemplates::listed(t.railAttachmentTemplates, "Station"));  // empty list: any
}
