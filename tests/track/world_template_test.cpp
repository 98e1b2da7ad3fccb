/*
 * Checks stage templates from disk to built track: reading the .data and .metadata files, refusing
 * bad ids and bad content, building nodes, and writing a template that reads back the same. Tests
 * that need a whole stage call run(), which starts readThenBuild() on the scene's scheduler and
 * turns frames until the reader reports done; the outcome gathers in one Load. Reader faults are
 * looked for in Load::t and builder faults in Load::built, because the build begins after a good
 * read. The remaining tests call the id checks and the JSON parser directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "support/temp_dir.h"
#include "track/world_template_reader.h"
#include "stage_builder.h"
#include "track_fixture.h"

using namespace Velorin::Kivuto;
using Velorin::Kivuto::testing::expectNear;
using Velorin::Kivuto::testing::TrackScene;
namespace fs = std::filesystem;

namespace {
// The environment variable lets the tests run from any folder; without it the path is relative to
// the current directory, which must then be the source root.
fs::path fixtures() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".") / "tests/track/fixtures";
}

// Reads a template the way the play scene does: the routine over frames, then the builder.
struct Load {
    WorldTemplate t;
    StageBuildResult built;
    int frames = 0;
};

// dir and id are taken by value because a coroutine outlives the call that starts it: the copies
// live in its frame across each wait. s and out are references, so the caller has to keep both
// alive until the routine ends. A failed read returns early and leaves out.built untouched.
engine::Routine readThenBuild(TrackScene& s, fs::path dir, std::string id, Load& out) {
    co_await WorldTemplateReader::loadWorldTemplate(dir, id, out.t);
    if (!out.t.ok) co_return;
    out.built = s.builder()._deserializeWorld(out.t.dataText, out.t.meta, out.t.meta.first_target_pin_id,
                                              out.t.meta.first_target_rail_id, false, 4, out.t.dataName);
}

// Stops after 50 frames even if the reader is still waiting, so a stuck routine shows up as a
// failed assertion on done or ok instead of a test that never ends.
void run(TrackScene& s, fs::path dir, std::string id, Load& out) {
    s.world.scheduler().start(readThenBuild(s, std::move(dir), std::move(id), out));
    while (!out.t.done && out.frames < 50) {
        s.world.frame(1 / 60.f);
        ++out.frames;
    }
}

}  // namespace

TEST(WorldTemplate, SmallStageLoadsFromFilesAcrossFrames) {
    TrackScene s;
    Load l;
    run(s, fixtures(), "small", l);
    ASSERT_TRUE(l.t.ok) << l.t.error;
    EXPECT_GE(l.frames, 2);  // at least a frame per file
    ASSERT_TRUE(l.built.ok) << l.built.error;
    EXPECT_EQ(l.t.meta.world_id, "small");

    ASSERT_EQ(l.built.rails.size(), 4u);
    ASSERT_EQ(l.built.pins.size(), 5u);
    // Rails and pins hang under the same track node: 4 + 5 = 9 children.
    EXPECT_EQ(s.track->childCount(), 9);
    const auto& rails = l.built.rails;
    EXPECT_EQ(l.built.startRail(), rails[1].get());
    EXPECT_EQ(rails[3]->railType, RAIL_TYPE::C0_L);
    // The point at x = 20: its tips in rail record order, trunk from rail 2, set to the left.
    const Pin& point = *l.built.pins[2];
    ASSERT_EQ(point.tips.size(), 3u);
    EXPECT_EQ(point.tips[0].get(), rails[1]->getEndTip());
    EXPECT_EQ(point.pointTipMaster.get(), rails[1]->getEndTip());
    EXPECT_EQ(point.pointTipBranchL.get(), rails[3]->getStartTip());
    EXPECT_EQ(point.pointTipBranchR.get(), rails[2]->getStartTip());
    // The point is set to the left, so entering from the trunk must lead to the left branch, the
    // start of rails[3], and not to rails[2].
    EXPECT_EQ(point.getConnectTip(rails[1]->getEndTip()), rails[3]->getStartTip());
    // Four cars keep two platform rails; rail 2 carries the station, turned.
    EXPECT_TRUE(rails[1]->isStation());
    // Rail ids count from 1 and the vector from 0, so entry 1 of that list is rails[0].
    EXPECT_TRUE(rails[0]->isLeftBreakPoint);  // the last entry of [2, 1]
    EXPECT_FLOAT_EQ(l.built.start_point_x_for_direction, 15.0f);
    engine::Node* station = rails[1]->node()->find("AxisOfRotation/S0/Station");
    ASSERT_NE(station, nullptr);
    expectNear(station->position(), {15, 0, 0}, 1e-5f);
    EXPECT_TRUE(rails[2]->isCrossing());
    EXPECT_EQ(l.built.sights.size(), 1u);
    EXPECT_EQ(s.sights->childCount(), 1);

    // A train body placed on the start rail follows its path.
    s.world.frame(1 / 60.f);
    expectNear(rails[1]->railPath->getPoint(5.0f).position, {15, 0, 0}, 1e-4f);
}

// Each case pairs a stage id with two pieces of text the error must hold: what is at fault and
// why. The third case has no file to name, as its id is refused for the path characters in it.
// Exactly one log line is expected per failure, and an empty track, since readThenBuild() leaves
// before the builder runs.
TEST(WorldTemplate, UnreadableFilesAreReportedWithTheirName) {
    struct Case { const char* id; const char* file; const char* fault; };
    const Case cases[] = {
        {"nostage", "nostage.data", "the file is missing"},
        {"no_meta", "no_meta.metadata", "the file is missing"},
        {"../stages/small", "is not a stage id", "letters, digits"},
        {"bad_meta_type", "bad_meta_type.metadata", "\"first_target_rail_id\" is not a whole number"},
        {"short", "short.data", "shorter than its three leading bytes"},
        {"broken_meta", "broken_meta.metadata", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TrackScene s;
        engine::LogCapture log;
        Load l;
        run(s, fixtures(), c.id, l);
        ASSERT_TRUE(l.t.done);  // never hangs
        EXPECT_FALSE(l.t.ok);
        EXPECT_NE(l.t.error.find(c.file), std::string::npos) << l.t.error;
        EXPECT_NE(l.t.error.find(c.fault), std::string::npos) << l.t.error;
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(s.track->childCount(), 0);
    }
}

TEST(WorldTemplate, StageIdsArePlainNamesOfStagesThatExist) {
    for (const char* id : {"stage1", "stage_8", "my-stage", "S"}) EXPECT_TRUE(WorldTemplateReader::isStageId(id)) << id;
    // The 65 letters are all allowed ones, so length alone must refuse that id. The last string is
    // given an explicit size of 6 to carry the zero byte in its middle; built from the bare
    // literal it would end at "st" and pass as a plain name.
    for (const std::string& id : {std::string(), std::string("../../x"), std::string("/etc/passwd"), std::string("a b"),
                                 std::string("stage1.data"), std::string(65, 's'), std::string("st\0ge", 6)})
        EXPECT_FALSE(WorldTemplateReader::isStageId(id)) << id;
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    const auto shipped = fs::path(src ? src : ".") / "assets" / "WorldTemplate";
    EXPECT_EQ(WorldTemplateReader::stageIds(shipped),
              (std::vector<std::string>{"stage1", "stage2", "stage3", "stage4", "stage5", "stage6", "stage7", "stage8"}));
}

// Here the read succeeds and the build fails: the reader hands over the data text without judging
// it, and the builder reports syntax, missing pins, enum ranges and repeated ids. The messages
// start with the data file's name, which reaches the builder as its last argument.
TEST(WorldTemplate, BadDataFilesBuildNothing) {
    struct Case { const char* id; const char* fault; };
    for (const Case c : {Case{"broken_data", "broken_data.data: the text is not valid JSON"},
                         Case{"missing_pin", "missing_pin.data: rail 1: end tip names pin 99, which does not exist"},
                         Case{"bad_enum", "bad_enum.data: rail 1: \"from\" 9 is out of range 0..7"},
                         Case{"duplicate_id", "duplicate_id.data: rail id 1 is used twice"}}) {
        SCOPED_TRACE(c.id);
        TrackScene s;
        engine::LogCapture log;
        Load l;
        run(s, fixtures(), c.id, l);
        ASSERT_TRUE(l.t.ok) << l.t.error;
        EXPECT_FALSE(l.built.ok);
        EXPECT_NE(l.built.error.find(c.fault), std::string::npos) << l.built.error;
        EXPECT_TRUE(log.contains(c.fault));
        s.world.frame(1 / 60.f);
        EXPECT_EQ(s.track->childCount(), 0);
    }
}

TEST(WorldTemplate, WrittenTemplateReadsBackTheSame) {
    TempDir dir;
    WorldData wd = Velorin::Kivuto::testing::straightLine(2);
    wd.rails[1].rail_attachment_id = "Station";
    wd.pins[1].girderDegree = -1.57f;
    wd.independent_sights.emplace_back(7, "Torii", glm::vec3(2.5f, 0, -7.5f));
    TrainData train("Type12", 1.5f);
    train.wagons.emplace_back(2, 3.25f, true);
    wd.trains.push_back(train);
    WorldMeta wm("stage9", 3, "Nine");
    wm.first_target_rail_id = 2;
    wm.start_rails_ids = {1};
    ASSERT_TRUE(WorldTemplateReader::writeWorldTemplate(dir.path(), "stage9", wm, wd));

    // The raw file is checked first, because a round trip alone would also pass if writer and
    // reader shared the same wrong format. It has to open with the UTF-8 byte order mark, so the
    // JSON starts at offset 3.
    const auto raw = engine::Files::readText(dir.path() / "stage9.data");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->substr(0, 3), "\xEF\xBB\xBF");
    // Fields in declaration order, floats as the exact single-precision value.
    EXPECT_EQ(raw->substr(3, 61), R"({"rails":[{"rail_id":1,"start_pos":{"x":0.0,"y":0.0,"z":0.0},)");
    // -1.57 has no exact float; the nearest one, widened to double, prints as -1.5700000524520874,
    // so these digits give back the same float when read.
    EXPECT_NE(raw->find(R"("girderDegree":-1.5700000524520874)"), std::string::npos);
    // The exact listing also proves that writing leaves no temporary file behind.
    EXPECT_EQ(engine::Files::list(dir.path()), (std::vector<std::string>{"stage9.data", "stage9.metadata"}));

    TrackScene s;
    Load l;
    run(s, dir.path(), "stage9", l);
    ASSERT_TRUE(l.t.ok) << l.t.error;
    // Comparing the dumped text covers every field that is written, without an equality operator
    // on the records.
    EXPECT_EQ(engine::json::dumpRecord(l.t.meta), engine::json::dumpRecord(wm));
    WorldData back;
    ASSERT_TRUE(engine::json::parseRecord(l.t.dataText, back));
    EXPECT_EQ(engine::json::dumpRecord(back), engine::json::dumpRecord(wd));
    ASSERT_TRUE(l.built.ok);
    EXPECT_EQ(l.built.rails.size(), 2u);
}

// Parses records with most members left out. Only the named ones may change: "dest":2 becomes
// TURNRIGHT, while the absent "from" stays E, the position stays zero and the lists stay empty.
TEST(WorldTemplate, AbsentMembersKeepTheirDefaults) {
    WorldData wd;
    ASSERT_TRUE(engine::json::parseRecord(
        R"({"rails":[{"rail_id":3,"dest":2}],"pins":[{"pin_id":4,"tips":[{"rail_id":3}]}]})", wd));
    ASSERT_EQ(wd.rails.size(), 1u);
    const RailData& r = wd.rails[0];
    EXPECT_EQ(r.rail_id, 3);
    EXPECT_EQ(r.dest, DESTINATION::TURNRIGHT);
    EXPECT_EQ(r.from, DIRECTION::E);
    EXPECT_EQ(r.start_pos, glm::vec3(0.0f));
    EXPECT_EQ(r.rail_attachment_id, "");
    EXPECT_FALSE(r.is_short_stright);
    ASSERT_EQ(wd.pins.size(), 1u);
    EXPECT_EQ(wd.pins[0].level, 0);
    EXPECT_FALSE(wd.pins[0].tips[0].is_start_tip);
    EXPECT_TRUE(wd.independent_sights.empty());

    WorldMeta wm;
    ASSERT_TRUE(engine::json::parseRecord(R"({"first_target_rail_id":12,"end_rails_ids":[5,6]})", wm));
    EXPECT_EQ(wm.first_target_rail_id, 12);
    EXPECT_EQ(wm.end_rails_ids, (std::vector<int>{5, 6}));
    EXPECT_TRUE(wm.start_rails_ids.empty());
    EXPECT_EQ(wm.world_id, "");
}
