// The shipped stages, read and built the way the play scene does, and run over by bodies
// moving the way a train's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/storage/files.h"
#include "stage_walk.h"
#include "tools/stages/stage_author.h"
#include "tools/stages/stage_description.h"
#include "track/rail_attachment_define.h"
#include "track/rail_path_define.h"
#include "track/sight_define.h"
#include "track/track_fixture.h"
#include "track/world_template_reader.h"

using namespace Velorin::Kivuto;
using namespace Velorin::Kivuto::testing;
namespace fs = std::filesystem;

namespace {

// Distance a body runs on from where it is first found on a brake rail to its stop, in track
// units. The braking test compares the place it reaches with the reversing points.
constexpr float kBrakeDistance = 49.4f;
// Room beyond the stop for a late first braking frame and uneven frame times.
constexpr float kOverrun = 2.0f;
// Bounds the walks made in half-unit steps to 10000 steps. On a closed loop forward() keeps
// returning true, so without this limit a missing brake rail would hang the test.
constexpr float kRouteLimit = 5000.0f;

// Falls back to the working directory when the variable is unset, so the tests must then be run
// from the root of the source tree.
fs::path sourceDir() {
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    return fs::path(src ? src : ".");
}
fs::path templateDir() { return sourceDir() / "assets/WorldTemplate"; }

// Feeds both the parameterised suite and the catalogue coverage test, so a stage added here is
// checked by both.
std::vector<std::string> stageIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 8; ++i) ids.push_back("stage" + std::to_string(i));
    return ids;
}

// Members are destroyed in reverse order, so the build result goes before the scene it was built
// in. Rail pointers taken from it are good only while this object lives.
struct LoadedStage {
    TrackScene scene;
    WorldTemplate t;
    StageBuildResult built;
};

// The id is taken by value so that the routine keeps its own copy while suspended. The stage is
// taken by reference and must stay at the same address until the routine ends.
engine::Routine readThenBuild(LoadedStage& s, std::string id, int cars) {
    co_await WorldTemplateReader::loadWorldTemplate(templateDir(), id, s.t);
    // A failed read ends the routine before the builder sees the text; the reason stays in
    // t.error.
    if (!s.t.ok) co_return;
    s.built = s.scene.builder()._deserializeWorld(s.t.dataText, s.t.meta, s.t.meta.first_target_pin_id,
                                                  s.t.meta.first_target_rail_id, false, cars, s.t.dataName);
}

// Keeps the stage on the heap, so the reference held by the routine stays good when the pointer is
// handed to the caller.
std::unique_ptr<LoadedStage> load(const std::string& id, int cars = 16) {
    auto s = std::make_unique<LoadedStage>();
    s->scene.world.scheduler().start(readThenBuild(*s, id, cars));
    // The read needs the scheduler to run, so frames are pumped until it reports done, 20 at the
    // most. The stage is returned either way, and callers must check ok before using the build.
    for (int f = 0; f < 20 && !s->t.done; ++f) s->scene.world.frame(1 / 30.f);
    return s;
}

// What one train of a stage uses: its start rail, brake flags and reversing points.
struct Line {
    std::string name;
    Rail* start = nullptr;
    // Each train has its own pair of brake flags on a rail, so passing them as predicates lets one
    // walk serve every train.
    std::function<bool(const Rail*)> leftBrake, rightBrake;
    // The x coordinates of the reversing points: the train must stop at or below low on the left
    // and at or above high on the right.
    float low = 0, high = 0;
};

// The lines borrow their start rails from the stage, so they must not outlive it.
std::vector<Line> linesOf(const LoadedStage& s) {
    const StageBuildResult& b = s.built;
    std::vector<Line> lines;
    lines.push_back({"player", b.startRail(), [](const Rail* r) { return r->isLeftBreakPoint; },
                     [](const Rail* r) { return r->isRightBreakPoint; }, b.start_point_x_for_direction,
                     b.end_point_x_for_direction});
    // The extra trains come as a pair: unless both have a start rail, only the player's line is
    // returned.
    if (b.firstRailForAlterTrain1 && b.firstRailForAlterTrain2) {
        lines.push_back({"extra train 1", b.firstRailForAlterTrain1.get(),
                         [](const Rail* r) { return r->isLeftBreakPointForAlterTrain1; },
                         [](const Rail* r) { return r->isRightBreakPointForAlterTrain1; },
                         b.start_point_x_for_direction_for_alter_train1, b.end_point_x_for_direction_for_alter_train1});
        lines.push_back({"extra train 2", b.firstRailForAlterTrain2.get(),
                         [](const Rail* r) { return r->isLeftBreakPointForAlterTrain2; },
                         [](const Rail* r) { return r->isRightBreakPointForAlterTrain2; },
                         b.start_point_x_for_direction_for_alter_train2, b.end_point_x_for_direction_for_alter_train2});
    }
    return lines;
}

glm::vec3 at(const Cursor& c) { return c.rail->railPath->getPoint(c.s).position; }

// Runs a single body in one direction until it is on a rail the predicate picks.
bool runUntil(Cursor& c, bool fwd, const std::function<bool(const Rail*)>& brake) {
    // The rail is tested before each step, so a body already on a brake rail stays where it is. A
    // step of 0.5 cannot jump over a rail, as the shortest shape is 5 long.
    for (float gone = 0; gone < kRouteLimit; gone += 0.5f) {
        if (brake(c.rail)) return true;
        if (!(fwd ? forward(c, 0.5f) : backward(c, 0.5f))) return false;
    }
    // The limit was reached without a match, which counts the same as running into a dead end.
    return false;
}

// Flood fill over the track graph. It follows every tip at a pin, not just the connected one, so
// both branches of a point are covered however the point is set.
std::set<const Rail*> reachable(Rail* from) {
    std::set<const Rail*> seen{from};
    std::vector<Rail*> todo{from};
    while (!todo.empty()) {
        Rail* r = todo.back();
        todo.pop_back();
        for (Tip* t : {r->getStartTip(), r->getEndTip()}) {
            // A rail end without a pin leads nowhere.
            if (!t->belongPin) continue;
            // The pin's tips include the one just come from. insert() reports true only the first
            // time a rail is seen, so each rail is queued once and loops end.
            for (const auto& other : t->belongPin->tips)
                if (seen.insert(other->getRail()).second) todo.push_back(other->getRail());
        }
    }
    return seen;
}

// Binary mode keeps line endings and the byte order mark as they are. A file that cannot be opened
// reads as an empty string, which the byte order mark check below then catches.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Stages : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Rebuilds each stage from its text description and compares the result byte for byte with the
// shipped pair, so neither can be changed without the other.
TEST_P(Stages, ShippedFilesAreWhatTheirDescriptionMakes) {
    const std::string id = GetParam();
    std::string error;
    auto d = Tools::StageDescriptionParser::parse(readBytes(sourceDir() / "tools/stages" / (id + ".txt")), error);
    ASSERT_TRUE(d) << error;
    auto stage = Tools::StageAuthor::author(*d, error);
    ASSERT_TRUE(stage) << error;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path out = fs::temp_directory_path() / ("kivuto_stages_" + std::to_string(::getpid()));
    ASSERT_TRUE(WorldTemplateReader::writeWorldTemplate(out, id, stage->meta, stage->data));
    for (const char* ext : {".data", ".metadata"}) {
        const std::string shipped = readBytes(templateDir() / (id + ext));
        // Both files must open with the UTF-8 byte order mark. This also stops two unreadable
        // files from passing as equal.
        EXPECT_EQ(shipped.substr(0, 3), "\xEF\xBB\xBF");
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not the
        // contents of both files.
        EXPECT_TRUE(shipped == readBytes(out / (id + ext))) << id << ext << " differs from its description; "
                                                            << "rebuild with the \"stages\" target";
    }
    fs::remove_all(out);
}

TEST_P(Stages, LoadsAndBuildsWithExactJoints) {
    auto s = load(GetParam());
    ASSERT_TRUE(s->t.ok) << s->t.error;
    ASSERT_TRUE(s->built.ok) << s->built.error;
    EXPECT_EQ(s->t.meta.world_id, GetParam());
    EXPECT_EQ(s->t.meta.start_rails_ids.size(), 5u);
    EXPECT_EQ(s->t.meta.end_rails_ids.size(), 5u);
    ASSERT_TRUE(s->built.firstRail) << "the start rail is named";

    int points = 0;
    for (const auto& pinRef : s->built.pins) {
        const Pin* pin = pinRef.get();
        // A pin holds at most three tips: up to two make an end or a plain joint, and three make a
        // point.
        ASSERT_LE(pin->tips.size(), 3u);
        if (pin->tips.size() == 3) {
            ++points;
            EXPECT_TRUE(pin->pointTipBranchL && pin->pointTipBranchR) << "a point without branches";
        }
        for (const auto& tip : pin->tips) {
            const Rail* r = tip->getRail();
            // The start is read through the path lookup, but the end comes from the last table
            // sample. A lookup at the full length takes the last segment plus a remainder, and may
            // miss the true end by up to one interval.
            const glm::vec3 end = tip->isStartTip()
                                      ? r->railPath->getPoint(0).position
                                      : r->railPathGO->transformPoint(RailPathDefine::PathVecs(r->railType).back());
            EXPECT_LT(glm::distance(end, pin->node()->position()), 1e-3f) << "a rail end off its pin";
        }
    }
    EXPECT_GE(points, 2) << "points the child can flip";
    // A raised pin stands on girders.
    for (const auto& pin : s->built.pins)
        if (pin->level >= 2) {
            EXPECT_TRUE(pin->hasGirder);
        }
}

// A train that starts on a point would be split by the child's first tap.
TEST_P(Stages, EveryTrainLengthStartsClearOfTheBrakeRailsAndThePoints) {
    // Laying out starts at the middle of the start rail and adds two gaps a car, so 16 cars give
    // 33 bodies over 32 × 1.6275 = 52.08 units.
    auto s = load(GetParam());
    ASSERT_TRUE(s->built.ok);
    for (const Line& line : linesOf(*s)) {
        for (int cars = 1; cars <= 16; ++cars) {
            std::vector<Cursor> bodies;
            // Fatal, because a layout cut short by a dead end would leave the checks below looking
            // at only part of the train.
            ASSERT_TRUE(layOut(line.start, bodyGaps(cars), bodies)) << line.name << ", " << cars << " cars: a dead end";
            for (const Cursor& b : bodies) {
                EXPECT_FALSE(line.leftBrake(b.rail) || line.rightBrake(b.rail))
                    << line.name << ", " << cars << " cars: a body starts on a brake rail";
                // Looks at both ends of the rail, so a body fails even when it stands well away
                // from the point itself.
                for (const Tip* t : {b.rail->getStartTip(), b.rail->getEndTip()})
                    EXPECT_FALSE(t->belongPin && t->belongPin->tips.size() > 2)
                        << line.name << ", " << cars << " cars: a body starts on a point's rail";
            }
        }
    }
}

// Left alone, each train brakes at one end, stops past the reversing point and short of
// the line's end, runs back to the other end and does the same there.
TEST_P(Stages, BrakingFromEachBrakeRailStopsPastTheReversingPoint) {
    auto s = load(GetParam());
    ASSERT_TRUE(s->built.ok);
    for (const Line& line : linesOf(*s)) {
        SCOPED_TRACE(line.name);
        EXPECT_LT(line.low, line.high);
        Cursor c{line.start, 0.5f * lengthOf(line.start)};
        // The second lap sets out from the left stop and not from the start rail, which shows that
        // the shuttle can repeat.
        for (int lap = 0; lap < 2; ++lap) {
            ASSERT_TRUE(runUntil(c, true, line.rightBrake)) << "no right brake rail ahead";
            // Two copies leave from the same spot: stop measures where the body comes to rest, and
            // far goes kOverrun further to prove that track is left beyond it.
            Cursor stop = c, far = c;
            ASSERT_TRUE(forward(stop, kBrakeDistance));
            EXPECT_TRUE(forward(far, kBrakeDistance + kOverrun)) << "the line ends before the train stops";
            EXPECT_GE(at(stop).x, line.high);
            // The stop may lie less than 10 units past the reversing point, so a brake rail set
            // too far out fails as well.
            EXPECT_LT(at(stop).x, line.high + 10.0f);
            // The way back begins at the stop, as it would for the train, and not at the brake
            // rail.
            c = stop;
            ASSERT_TRUE(runUntil(c, false, line.leftBrake)) << "no left brake rail behind";
            stop = c, far = c;
            ASSERT_TRUE(backward(stop, kBrakeDistance));
            EXPECT_TRUE(backward(far, kBrakeDistance + kOverrun)) << "the line ends before the train stops";
            // The same window mirrored: the stop lies at low or less than 10 units to its left.
            EXPECT_LE(at(stop).x, line.low);
            EXPECT_GT(at(stop).x, line.low - 10.0f);
            c = stop;
        }
    }
}

// A child watching a train left alone sees something every 10 to 15 seconds: a station, a
// point, a crossing, a bridge or ramp, a tunnel. Runs each line end to end at the default
// speed (0.1 a sixtieth of a second) and measures the quiet stretches between them.
// KIVUTO_STAGE_TIMES=1 prints when each thing comes.
TEST_P(Stages, SomethingHappensAtLeastEveryFifteenSecondsAtTheDefaultSpeed) {
    // Gives 6 units a second, so the 15 second limit allows a quiet stretch of 90 units.
    constexpr float kSpeed = 0.1f * 60.0f;  // world units a second
    constexpr float kStep = 0.5f;
    auto s = load(GetParam());
    ASSERT_TRUE(s->built.ok);
    auto touchesPoint = [](const Rail* r) {
        for (const Tip* t : {r->getStartTip(), r->getEndTip()})
            if (t->belongPin && t->belongPin->tips.size() > 2) return true;
        return false;
    };
    auto happening = [&](const Rail* r) {
        // A rail counts as an event as a whole, from the moment the body enters it until it
        // leaves.
        return (r->railAttachmentId && !r->railAttachmentId->empty()) || r->isSlope() || touchesPoint(r);
    };
    const bool verbose = std::getenv("KIVUTO_STAGE_TIMES") != nullptr;
    for (const Line& line : linesOf(*s)) {
        SCOPED_TRACE(line.name);
        Cursor c{line.start, 0.5f * lengthOf(line.start)};
        // Backs up to the line's left end, so the line must have one: only a failed step ends this
        // loop. The cursor is left at or less than half a unit below zero on the first rail.
        while (backward(c, kStep)) {}
        float gone = 0.0f, quietFrom = 0.0f, longest = 0.0f;
        // Starting as true makes a quiet first rail open a stretch at distance 0, and keeps an
        // eventful first rail from being logged as a new event.
        bool was = true;
        std::string times;
        do {
            const bool now = happening(c.rail);
            if (now && !was) {
                // A stretch is closed when the next event begins. One that opened at 12 and closes
                // at 42 is 30 units long and is printed as 7.0(+5.0).
                longest = std::max(longest, gone - quietFrom);
                char buf[64];
                std::snprintf(buf, sizeof buf, " %.1f(+%.1f)", gone / kSpeed, (gone - quietFrom) / kSpeed);
                times += buf;
            }
            if (!now && was) quietFrom = gone;
            was = now;
            gone += kStep;
        } while (forward(c, kStep) && gone < kRouteLimit);
        // A stretch still open at the end of the line has no event to close it, so it is measured
        // here.
        if (!was) longest = std::max(longest, gone - quietFrom);
        if (verbose)
            std::printf("%s %s: %.0f s end to end, longest quiet %.1f s; events at%s\n", GetParam().c_str(),
                        line.name.c_str(), gone / kSpeed, longest / kSpeed, times.c_str());
        EXPECT_LE(longest / kSpeed, 15.0f) << "a quiet stretch of " << longest << " units";
    }
}

TEST_P(Stages, LevelCrossingsOnlyWhereThePlaySceneChecksThem) {
    auto s = load(GetParam());
    ASSERT_TRUE(s->built.ok);
    int crossings = 0;
    for (const auto& r : s->built.rails) crossings += r->isCrossing() ? 1 : 0;
    // Must be kept in step with the stages for which the play scene works the crossing bars.
    const bool checked = GetParam() == "stage2" || GetParam() == "stage8";
    if (checked)
        EXPECT_GE(crossings, 1);
    else
        EXPECT_EQ(crossings, 0) << "its bars would never close";
}

INSTANTIATE_TEST_SUITE_P(Shipped, Stages, ::testing::ValuesIn(stageIds()));

TEST(Stage8, ExtraTrainsRunOnLinesOfTheirOwn) {
    auto s = load("stage8");
    ASSERT_TRUE(s->built.ok);
    const std::vector<Line> lines = linesOf(*s);
    ASSERT_EQ(lines.size(), 3u);
    // Each net is all the track a train could reach with the points set in any way, so nets
    // without a common rail mean that the trains can never meet.
    std::vector<std::set<const Rail*>> nets;
    for (const Line& l : lines) nets.push_back(reachable(l.start));
    for (std::size_t a = 0; a < nets.size(); ++a)
        for (std::size_t b = a + 1; b < nets.size(); ++b)
            for (const Rail* r : nets[a]) EXPECT_EQ(nets[b].count(r), 0u) << lines[a].name << " meets " << lines[b].name;
    for (const Line& l : lines) {
        int left = 0, right = 0;
        // Counts over all rails of the stage, so a flag set on another train's line is found too.
        for (const auto& r : s->built.rails) {
            left += l.leftBrake(r.get()) ? 1 : 0;
            right += l.rightBrake(r.get()) ? 1 : 0;
        }
        EXPECT_EQ(left, 1) << l.name;
        EXPECT_EQ(right, 1) << l.name;
    }
}

TEST(AllStages, UseEveryRailShapeAttachmentAndSceneryBody) {
    std::set<RAIL_TYPE> shapes;
    std::set<std::string> attachments, sights;
    for (const std::string& id : stageIds()) {
        auto s = load(id);
        ASSERT_TRUE(s->built.ok) << id;
        for (const auto& r : s->built.rails) shapes.insert(r->railType);
        // The saved records are parsed again because attachments and scenery are compared by the
        // ids written in the stage file, while shapes come from the built rails.
        WorldData wd;
        ASSERT_TRUE(engine::json::parseRecord(s->t.dataText, wd));
        for (const auto& r : wd.rails)
            if (!r.rail_attachment_id.empty()) attachments.insert(r.rail_attachment_id);
        for (const auto& sd : wd.independent_sights) sights.insert(sd.sight_string_id);
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kRailTypeCount));
    // Ids that occur in two rows, such as Station, are covered by a single use, since the set
    // holds ids and not rows.
    for (const auto& row : RailAttachmentDefine::Instance().railAttachmentParams())
        EXPECT_EQ(attachments.count(row.id), 1u) << row.id << " is used by no stage";
    for (const auto& row : SightDefine::Instance().sightParams())
        EXPECT_EQ(sights.count(row.id), 1u) << row.id << " stands in no stage";
}
