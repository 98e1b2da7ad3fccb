/*
 * Checks how the records of a stage become a scene. Most tests start from straightLine, change a
 * few records, run WorldBuilder and compare the StageBuildResult with the nodes under the track
 * and sights parents. Record ids in the straight line start at 1 for rails and 100 for pins, while
 * the result's lists follow record order from 0, so rail id n is r.rails[n - 1]. Bad input is
 * reported through `ok`, `error` and the log, and must leave no nodes in the scene. The result
 * refers to objects in the scene, so the scene has to outlive the checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "track/point_lever.h"
#include "track/rail_crossing.h"
#include "stage_builder.h"
#include "track_fixture.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::expectNear;
using Velorin::Kivuto::testing::straightLine;
using Velorin::Kivuto::testing::TrackScene;

namespace {
// The bars do nothing, as the test only needs a crossing component for the builder to find.
struct TestCrossing : RailCrossing {
    void BarClose() override {}
    void BarOpen() override {}
};

// Writes "none" for a rail with no id, to keep it apart from the empty id that a trimmed station
// is left with.
std::vector<std::string> attachmentIds(const StageBuildResult& r) {
    std::vector<std::string> out;
    for (const auto& rail : r.rails) out.push_back(rail->railAttachmentId.value_or("none"));
    return out;
}
}  // namespace

// The table fits one rail for every three cars, rounded up and never below one: 4 cars keep two
// stations, 7 keep three. 16 cars would need six, so all five stay.
TEST(WorldBuilder, StationPlatformIsAsLongAsTheTrain) {
    // `startIds` is the low-x station's list in order, and `kept` the id expected on each rail
    // afterwards. Rails outside the list are not trimmed, which is why rails 3 to 5 keep theirs in
    // the last case.
    struct Case { int cars; std::vector<int> startIds; std::vector<std::string> kept; };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}, {"Station", "", "", "", ""}},
        {1, {1, 2, 3, 4, 5}, {"Station", "", "", "", ""}},
        {3, {1, 2, 3, 4, 5}, {"Station", "", "", "", ""}},
        {4, {1, 2, 3, 4, 5}, {"Station", "Station", "", "", ""}},
        {7, {1, 2, 3, 4, 5}, {"Station", "Station", "Station", "", ""}},
        {16, {1, 2, 3, 4, 5}, {"Station", "Station", "Station", "Station", "Station"}},
        // Listed twice, once within the train and once beyond: the later entry removes it.
        {4, {1, 2, 1}, {"", "Station", "Station", "Station", "Station"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cars) + " cars, " + std::to_string(c.startIds.size()) + " entries");
        TrackScene s;
        WorldData wd = straightLine(5);
        for (auto& r : wd.rails) r.rail_attachment_id = "Station";
        WorldMeta wm;
        wm.start_rails_ids = c.startIds;
        const StageBuildResult r = s.builder().build(wd, wm, c.cars, "test.data");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(attachmentIds(r), c.kept);
        for (std::size_t i = 0; i < r.rails.size(); ++i) {
            engine::Node* model = r.rails[i]->railGO.get();
            // The id and the model must agree: a trimmed rail has no Station node, not just an
            // empty id.
            EXPECT_EQ(model->find("Station") != nullptr, c.kept[i] == "Station") << "rail " << i + 1;
        }
    }
    // The high-x station is trimmed the same way.
    TrackScene s;
    WorldData wd = straightLine(3);
    for (auto& r : wd.rails) r.rail_attachment_id = "Station";
    WorldMeta wm;
    // The list begins at the outer end of the line. Two cars need one rail, so only the first
    // entry, rail 3, keeps its station.
    wm.end_rails_ids = {3, 2, 1};
    const StageBuildResult r = s.builder().build(wd, wm, 2, "test.data");
    EXPECT_EQ(attachmentIds(r), (std::vector<std::string>{"", "", "Station"}));
}

TEST(WorldBuilder, ReversingAndBrakePoints) {
    WorldMeta wm;
    wm.first_target_rail_id = 4;
    wm.first_target_rail_id_for_alter_train1 = 2;
    wm.first_target_rail_id_for_alter_train2 = 3;
    // In each list the first entry gives the reversing position and the second the brake point.
    // Rails 1 and 6 thus set the x values, and rails 2 and 5 get the marks.
    wm.start_rails_ids = {1, 2};
    wm.end_rails_ids = {6, 5};
    wm.start_rails_id_for_alter_train1 = 2;
    wm.end_rails_id_for_alter_train1 = 5;
    wm.start_rails_id_for_alter_train2 = 3;
    wm.end_rails_id_for_alter_train2 = 4;
    wm.left_break_rail_id_for_alter_train1 = 3;
    wm.right_break_rail_id_for_alter_train1 = 4;
    wm.left_break_rail_id_for_alter_train2 = 2;
    wm.right_break_rail_id_for_alter_train2 = 5;
    {
        TrackScene s;
        const StageBuildResult r = s.builder().build(straightLine(6), wm, 1, "test.data");
        ASSERT_TRUE(r.ok);
        // Rail id 4 is found at index 3.
        EXPECT_EQ(r.firstRail.get(), r.rails[3].get());
        EXPECT_EQ(r.startRail(), r.rails[3].get());
        EXPECT_EQ(r.firstRailForAlterTrain1.get(), r.rails[1].get());
        EXPECT_EQ(r.firstRailForAlterTrain2.get(), r.rails[2].get());
        // The reversing position is the middle of the rail: its start x plus 5, half of its length
        // of 10.
        EXPECT_FLOAT_EQ(r.start_point_x_for_direction, 5.0f);   // rail 1 starts at 0
        EXPECT_FLOAT_EQ(r.end_point_x_for_direction, 55.0f);    // rail 6 starts at 50
        // The additional trains name single rails instead of lists. Rail 2 starts at 10 and gives
        // 15; rail 5 starts at 40 and gives 45.
        EXPECT_FLOAT_EQ(r.start_point_x_for_direction_for_alter_train1, 15.0f);
        EXPECT_FLOAT_EQ(r.end_point_x_for_direction_for_alter_train1, 45.0f);
        EXPECT_FLOAT_EQ(r.start_point_x_for_direction_for_alter_train2, 25.0f);
        EXPECT_FLOAT_EQ(r.end_point_x_for_direction_for_alter_train2, 35.0f);
        // Collects the marks of one rail, given by id, as left and right for the main train, then
        // for additional trains 1 and 2.
        auto flags = [&](int id) {
            const Rail& rl = *r.rails[id - 1];
            return std::vector<bool>{rl.isLeftBreakPoint, rl.isRightBreakPoint, rl.isLeftBreakPointForAlterTrain1,
                                     rl.isRightBreakPointForAlterTrain1, rl.isLeftBreakPointForAlterTrain2,
                                     rl.isRightBreakPointForAlterTrain2};
        };
        EXPECT_EQ(flags(1), (std::vector<bool>{false, false, false, false, false, false}));
        // Two trains brake here, so one rail must be able to carry marks for both.
        EXPECT_EQ(flags(2), (std::vector<bool>{true, false, false, false, true, false}));
        EXPECT_EQ(flags(3), (std::vector<bool>{false, false, true, false, false, false}));
        EXPECT_EQ(flags(4), (std::vector<bool>{false, false, false, true, false, false}));
        EXPECT_EQ(flags(5), (std::vector<bool>{false, true, false, false, false, true}));
    }
    {
        // The additional trains' fields count only beside a non-empty station list.
        WorldMeta noStations = wm;
        // Only the lists are emptied; the fields of the additional trains still name valid rails,
        // so the values below show that they were passed over.
        noStations.start_rails_ids.clear();
        noStations.end_rails_ids.clear();
        TrackScene s;
        const StageBuildResult r = s.builder().build(straightLine(6), noStations, 1, "test.data");
        // Stays at zero although rail 2 is named, which would have given 15.
        EXPECT_FLOAT_EQ(r.start_point_x_for_direction_for_alter_train1, 0.0f);
        EXPECT_FLOAT_EQ(r.end_point_x_for_direction_for_alter_train2, 0.0f);
        for (const auto& rail : r.rails) {
            EXPECT_FALSE(rail->isLeftBreakPointForAlterTrain1);
            EXPECT_FALSE(rail->isRightBreakPointForAlterTrain2);
        }
        EXPECT_EQ(r.firstRailForAlterTrain1.get(), r.rails[1].get());  // start rails do not depend on them
    }
    {
        // One rail ends the low-x station and begins the high-x one.
        WorldMeta shared;
        // Rail 2 is second in the low-x list and first in the high-x one, so it gets the left mark
        // and also sets the high-x position, 10 + 5 = 15.
        shared.start_rails_ids = {1, 2};
        shared.end_rails_ids = {2, 3};
        TrackScene s;
        const StageBuildResult r = s.builder().build(straightLine(3), shared, 1, "test.data");
        EXPECT_TRUE(r.rails[1]->isLeftBreakPoint);
        EXPECT_FLOAT_EQ(r.end_point_x_for_direction, 15.0f);
    }
}

TEST(WorldBuilder, StartRailFallsBackToTheFirstAndEmptyStageBuildsNothing) {
    TrackScene s;
    WorldMeta wm;
    // No rail of this stage has the id 77. firstRail then stays null, and startRail() falls back
    // to the first rail built.
    wm.first_target_rail_id = 77;
    StageBuildResult r = s.builder().build(straightLine(2), wm, 1, "test.data");
    EXPECT_EQ(r.firstRail.get(), nullptr);
    EXPECT_EQ(r.startRail(), r.rails[0].get());

    TrackScene empty;
    // A stage without records is a success, not a fault. Callers must still expect a null
    // startRail(), as there is no first rail to fall back to.
    r = empty.builder().build(WorldData{}, wm, 1, "empty.data");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.startRail(), nullptr);
    EXPECT_EQ(empty.track->childCount(), 0);
}

TEST(WorldBuilder, TipsJoinInRailRecordOrder) {
    TrackScene s;
    WorldData wd = straightLine(2);
    // A third rail leaving pin 101 to the left, listed first in the pin's own tip list.
    RailData curve(3, {10, 0, 0}, DIRECTION::W, DESTINATION::TURNLEFT, "", false);
    // Pin 101 is where rail 1 ends and rail 2 starts, so the third tip turns this joint into a
    // point.
    curve.start_tip_pin_id = 101;
    curve.end_tip_pin_id = 103;
    wd.rails.push_back(curve);
    // Listed in the reverse of the rail order. The checks below expect rails 1, 2, 3, so the order
    // comes from the rail records and not from this list.
    wd.pins[1].tips = {TipData(3, true), TipData(2, true), TipData(1, false)};
    wd.pins[1].switch_state_left = true;
    // The end of a 45 degree arc of radius 10 from (10, 0, 0): 10 + 10 sin 45 = 17.071 in x and 10
    // - 10 cos 45 = 2.929 in z.
    wd.pins.push_back(PinData(103, {17.071f, 0, 2.929f}, 1));
    wd.pins.back().tips = {TipData(3, false)};
    const StageBuildResult r = s.builder().build(wd, WorldMeta{}, 1, "test.data");
    ASSERT_TRUE(r.ok);
    const Pin& p = *r.pins[1];
    ASSERT_EQ(p.tips.size(), 3u);
    EXPECT_EQ(p.tips[0].get(), r.rails[0]->getEndTip());
    EXPECT_EQ(p.tips[1].get(), r.rails[1]->getStartTip());
    EXPECT_EQ(p.tips[2].get(), r.rails[2]->getStartTip());
    // The builder links both ways: the pin lists the tip and the tip knows its pin.
    EXPECT_EQ(r.rails[0]->getEndTip()->belongPin.get(), &p);
    EXPECT_EQ(r.rails[2]->getStartTip()->belongPin.get(), &p);
    EXPECT_EQ(p.pointTipBranchL.get(), r.rails[2]->getStartTip());
    EXPECT_EQ(p.switchState, Pin::SWITCH_STATE::L);
    // The record's left switch takes effect only with the branches in place: from the trunk,
    // travel goes to the curve instead of the default straight.
    EXPECT_EQ(p.getConnectTip(r.rails[0]->getEndTip()), r.rails[2]->getStartTip());
    // A train leaving rail 1 by its end reaches rail 2's start at a plain joint.
    EXPECT_EQ(r.pins[2]->getConnectTip(r.rails[1]->getEndTip()), nullptr);  // dead end
}

TEST(WorldBuilder, PinRecordsGiveGirdersAndTurnTheLever) {
    TrackScene s;
    std::vector<std::string> calls;
    struct Lever : PointLever {
        std::vector<std::string>* calls;
        explicit Lever(std::vector<std::string>* c) : calls(c) {}
        void TurnLeft() override { calls->push_back("left"); }
        void TurnRight() override { calls->push_back("right"); }
    };
    // Registered before the build, so that each pin made from this template has a lever reporting
    // to the same list.
    s.world.templates().add("Pin", [&calls](engine::Node& root) {
        root.addChild("Point")->addChild("PointCollider")->addComponent<Lever>(&calls);
    });
    WorldData wd = straightLine(2);
    // Level 3 with the girder flag gives two girders, turned to the recorded 45 degrees.
    wd.pins[0].level = 3;
    wd.pins[0].hasGirder = true;
    wd.pins[0].girderDegree = 45.0f;
    wd.pins[1].level = 1;
    // The flag alone is not enough: level 1 has no room for a girder, and the built pin's
    // hasGirder ends up false.
    wd.pins[1].hasGirder = true;
    wd.pins[2].switch_state_left = true;
    const StageBuildResult r = s.builder().build(wd, WorldMeta{}, 1, "test.data");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pins[0]->girders.size(), 2u);
    EXPECT_FLOAT_EQ(r.pins[0]->girderDegree, 45.0f);
    EXPECT_TRUE(r.pins[1]->girders.empty());
    EXPECT_FALSE(r.pins[1]->hasGirder);
    // One turn for three pins: a pin whose record leaves the switch at its default sends nothing.
    // Pin 102 does send one, although it has a single tip and is no point.
    EXPECT_EQ(calls, (std::vector<std::string>{"left"}));
}

TEST(WorldBuilder, AttachmentsHangOnTheRailModel) {
    TrackScene s;
    // The crossing component sits on a child, so the builder has to search below the attachment's
    // root to find it.
    s.world.templates().add("Crossing1", [](engine::Node& root) { root.addChild("Bars")->addComponent<TestCrossing>(); });
    WorldData wd = straightLine(6);
    wd.rails[0].rail_attachment_id = "Station";
    wd.rails[1].rail_attachment_id = "Station";
    wd.rails[1].is_rail_attachment_reverse = true;
    wd.rails[2].rail_attachment_id = "Tunnel";  // no catalogue row: skipped
    wd.rails[3].rail_attachment_id = "Crossing1";
    wd.rails[4].rail_attachment_id = "NotInTheCatalogue";
    wd.rails[5].rail_attachment_id = "Station";
    wd.rails[5].dest = DESTINATION::UP;  // slopes carry nothing
    engine::LogCapture log;
    const StageBuildResult r = s.builder().build(wd, WorldMeta{}, 1, "test.data");
    ASSERT_TRUE(r.ok);
    // Rails 1, 2 and 4 get one each; the two ids without a catalogue row and the slope get none.
    ASSERT_EQ(r.attachments.size(), 3u);

    engine::Node* plain = r.rails[0]->node()->find("AxisOfRotation/S0/Station");
    ASSERT_NE(plain, nullptr);
    // Hung at the middle of the rail, 5 along the model's own x axis.
    expectNear(plain->localPosition(), {5, 0, 0}, 1e-6f);
    expectNear(plain->position(), {5, 0, 0}, 1e-5f);
    expectNear(plain->transformDirection({1, 0, 0}), {1, 0, 0}, 1e-5f);
    engine::Node* reversed = r.rails[1]->node()->find("AxisOfRotation/S0/Station");
    ASSERT_NE(reversed, nullptr);
    // Reversing turns the station about its own place: it stays at the middle, 10 + 5 = 15, while
    // its x axis points west.
    expectNear(reversed->position(), {15, 0, 0}, 1e-5f);
    expectNear(reversed->transformDirection({1, 0, 0}), {-1, 0, 0}, 1e-5f);
    EXPECT_EQ(r.rails[2]->railGO->childCount(), 1);  // only its Tips
    EXPECT_EQ(r.rails[4]->railGO->childCount(), 1);
    // The rail keeps the crossing found under the attachment, so it can be reached without another
    // search.
    EXPECT_EQ(r.rails[3]->crossing.get(), r.rails[3]->node()->find("AxisOfRotation/S0/Crossing1/Bars")->getComponent<TestCrossing>());
    EXPECT_TRUE(r.rails[3]->isCrossing());
    EXPECT_EQ(r.rails[5]->railGO->childCount(), 1);
    EXPECT_FALSE(log.contains("NotInTheCatalogue"));  // unknown ids pass silently
    EXPECT_FALSE(log.contains("Tunnel"));
}

TEST(WorldBuilder, AttachmentFollowsATurnedRail) {
    TrackScene s;
    Rail* curve = s.rail({0, 0, 0}, DIRECTION::S, DESTINATION::TURNLEFT);  // heading north
    ASSERT_EQ(curve->railType, RAIL_TYPE::C0_L);
    // Calls the attachment step directly on a rail placed by hand, without a stage or records.
    // False means not reversed.
    engine::Node* tunnel = s.builder()._makeRailAttachment(*curve, "Tunnel_C0_L", false);
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(tunnel->parent()->name(), "C0_L");
    expectNear(tunnel->position(), {0, 0, 5}, 1e-5f);  // 5 ahead along the heading
    // The bare id comes out as a node named Tunnel_S0, even on a curve.
    engine::Node* canonical = s.builder()._makeRailAttachment(*curve, "Tunnel", true);
    ASSERT_NE(canonical, nullptr);
    EXPECT_EQ(canonical->name(), "Tunnel_S0");
    // The rail heads north, so a reversed attachment has its x axis pointing south.
    expectNear(canonical->transformDirection({1, 0, 0}), {0, 0, -1}, 1e-5f);
}

TEST(WorldBuilder, SceneryIsTurnedClockwiseAndUnknownIdsSkipped) {
    TrackScene s;
    WorldData wd;
    // The first of three records, with an unknown id between the two good ones. Skipping that one
    // moves the tree from index 2 in the records to index 1 in the result.
    IndependentSightData house(1, "House1", {5, 0, 10});
    house.degree = 90.0f;
    IndependentSightData tree(2, "Tree12", {-5, 3.5f, 0});
    wd.independent_sights = {house, IndependentSightData(3, "NoSuchSight", {0, 0, 0}), tree};
    engine::LogCapture log;
    const StageBuildResult r = s.builder().build(wd, WorldMeta{}, 1, "test.data");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.sights.size(), 2u);
    EXPECT_FALSE(log.contains("NoSuchSight"));
    const IndependentSight& h = *r.sights[0];
    EXPECT_EQ(h.sightName, "House1");
    // The outer node carries position and turn under the plain name "Sight". The model is its
    // child, named "Sight_" plus the id, and stays at local zero.
    EXPECT_EQ(h.node()->parent(), s.sights);
    EXPECT_EQ(h.node()->name(), "Sight");
    expectNear(h.node()->position(), {5, 0, 10}, 1e-5f);
    // What faced north faces east.
    expectNear(h.node()->transformDirection({0, 0, 1}), {1, 0, 0}, 1e-5f);
    engine::Node* body = h.node()->find("Sight_House1");
    ASSERT_NE(body, nullptr);
    expectNear(body->localPosition(), {0, 0, 0}, 0);
    EXPECT_EQ(r.sights[1]->sightName, "Tree12");
    // The node is counted after a frame, so that a delayed removal has taken place; only the house
    // is left.
    r.sights[1]->SightDelete();
    s.world.frame(1 / 60.f);
    EXPECT_EQ(s.sights->childCount(), 1);
}

TEST(WorldBuilder, BadRecordsBuildNothingAndSayWhy) {
    // Each case spoils one thing in an otherwise good stage and gives a part of the message that
    // must name it.
    struct Case { const char* fault; std::function<void(WorldData&)> spoil; };
    const Case cases[] = {
        {"rail id 2 is used twice", [](WorldData& wd) { wd.rails[2].rail_id = 2; }},
        {"pin id 101 is used twice", [](WorldData& wd) { wd.pins[3].pin_id = 101; }},
        {"\"from\" 8 is out of range", [](WorldData& wd) { wd.rails[1].from = static_cast<DIRECTION>(8); }},
        {"\"from\" -1 is out of range", [](WorldData& wd) { wd.rails[1].from = static_cast<DIRECTION>(-1); }},
        {"\"dest\" 5 is out of range", [](WorldData& wd) { wd.rails[0].dest = static_cast<DESTINATION>(5); }},
        {"start tip names pin 42", [](WorldData& wd) { wd.rails[2].start_tip_pin_id = 42; }},
        {"end tip names pin 42", [](WorldData& wd) { wd.rails[0].end_tip_pin_id = 42; }},
        {"a tip names rail 9", [](WorldData& wd) { wd.pins[1].tips.emplace_back(9, true); }},
        {"pin 102: level 1000000 is out of range", [](WorldData& wd) { wd.pins[2].level = 1000000; }},
        // Far enough out that the train's arithmetic would give NaN.
        {"rail 1: start (1e+30", [](WorldData& wd) { wd.rails[0].start_pos.x = 1e30f; }},
        {"pin 101: position", [](WorldData& wd) { wd.pins[1].position.z = -3e5f; }},
        {"scenery \"House1\": position", [](WorldData& wd) { wd.independent_sights[0].position.y = 1e20f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        TrackScene s;
        WorldData wd = straightLine(3);
        // Gives the last case a record to spoil, and in the other cases a good piece of scenery
        // that must not be built either.
        wd.independent_sights.emplace_back(1, "House1", glm::vec3(0));
        c.spoil(wd);
        engine::LogCapture log;
        const StageBuildResult r = s.builder().build(wd, WorldMeta{}, 1, "WorldTemplate/bad.data");
        EXPECT_FALSE(r.ok);
        // The message starts from the data's name, so a reader can tell which stage is at fault.
        EXPECT_NE(r.error.find("WorldTemplate/bad.data: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
        // One fault gives one log line, without further complaints that follow from it.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(r.rails.empty());
        // Counted without running a frame first, so a refusal may not leave even nodes that are
        // waiting for removal.
        EXPECT_EQ(s.track->childCount(), 0);
        EXPECT_EQ(s.sights->childCount(), 0);
    }
}

TEST(WorldBuilder, UnreadableDataTextBuildsNothing) {
    // `text` goes in as raw JSON. `fault` is the part of the message that leads to the place, with
    // entries counted from 0, so "entry 1" is the second record.
    struct Case { const char* text; const char* fault; };
    const Case cases[] = {
        {"{\"rails\": [", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"rails\": 3}", "\"rails\" is not a list"},
        {"{\"pins\": [1]}", "\"pins\" entry 0: not a record"},
        // Members that used to be passed over, leaving a default (or a float of infinity).
        {R"({"rails":[{"rail_id":1},{"start_pos":{"x":1e39}}]})",
         "\"rails\" entry 1: \"start_pos\" \"x\" is not a number within a float's range"},
        {R"({"rails":[{"from":"1"}]})", "\"rails\" entry 0: \"from\" is not a whole number"},
        {R"({"pins":[{"tips":[{"rail_id":1},{"is_start_tip":0}]}]})",
         "\"pins\" entry 0: \"tips\" entry 1: \"is_start_tip\" is not true or false"},
        {R"({"independent_sights":[{"degree":null}]})", "\"degree\" is not a number"},
        {R"({"trains":[{"wagons":[{"target_spline_position":"far"}]}]})", "\"wagons\" entry 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TrackScene s;
        engine::LogCapture log;
        // Starts from text instead of records, so faults in reading must come back the same way as
        // faults in the records: a result that is not ok, with its error and one log line.
        const StageBuildResult r = s.builder()._deserializeWorld(c.text, WorldMeta{}, 0, 0, false, 1, "x.data");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(WorldBuilder, MoreEntriesThanAnyStageAreRefusedUnbuilt) {
    // 200,000 rails once took more than a minute to build before anything was shown.
    std::string text = "{\"rails\":[";
    // Counts up to and including the limit, which makes one entry too many. The first entry goes
    // in without a comma to keep the JSON valid.
    for (std::size_t i = 0; i <= WorldData::kMaxEntries; ++i) text += i ? ",{}" : "{}";
    text += "]}";
    TrackScene s;
    engine::LogCapture log;
    const StageBuildResult r = s.builder()._deserializeWorld(text, WorldMeta{}, 0, 0, false, 1, "x.data");
    EXPECT_FALSE(r.ok);
    // Spells out the limit plus one, so this text has to change together with
    // WorldData::kMaxEntries.
    EXPECT_NE(r.error.find("\"rails\" holds 10001 entries"), std::string::npos) << r.error;
    EXPECT_EQ(s.track->childCount(), 0);
}

TEST(WorldBuilder, MissingTemplateMidwayLeavesNothingBehind) {
    TrackScene s;
    // Only the pin template is missing, so the records pass as good and the fault shows up during
    // building, at the first pin, id 100.
    s.pins->templates.pinTemplate = "NoPin";
    const StageBuildResult r = s.builder().build(straightLine(3), WorldMeta{}, 1, "test.data");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("pin 100 could not be built"), std::string::npos) << r.error;
    // Unlike refused records, a build that stops midway may have nodes to clear away, so a frame
    // runs before the count.
    s.world.frame(1 / 60.f);
    EXPECT_EQ(s.track->childCount(), 0);
}
