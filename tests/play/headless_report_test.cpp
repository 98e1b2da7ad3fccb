// The headless play run end to end: the program with the play scene registered, a shipped
// stage, a train from a file, scripted point flips and controls, and the JSON Lines report.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"
#include "composition/user_train.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "play/fixtures/test_stages.h"
#include "play/game_scene.h"
#include "support/gl_keep_alive.h"
#include "support/temp_dir.h"

namespace Velorin::Kivuto::testing {
namespace {

namespace fs = std::filesystem;

// Drives the whole program in process from a command line and judges it by what it leaves behind:
// exit code, error text and the JSON Lines report. Each test writes its input files into the
// fixture's temporary folder, calls run(), and picks report lines by kind with events(). The exit
// code and error text are kept in the fixture and overwritten by the next run, so a test that runs
// several times must check them in between. The train file loader is also tested directly, without
// starting the program.
class HeadlessPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::keepGlDriverLoaded();
    }
    // The scene has to be in the registry before run() hands that registry to the runner. Without
    // KIVUTO_SOURCE_DIR the assets are looked up under the current directory.
    void SetUp() override {
        registerGameScene(registry_);
        const char* src = std::getenv("KIVUTO_SOURCE_DIR");
        engine::Files::setAssetsDir(fs::path(src ? src : ".") / "assets");
    }
    // The data folder is a static setting that outlives the fixture, so it is cleared here lest a
    // later test inherit a path into this test's temporary folder.
    void TearDown() override {
        engine::Files::setDataDir({});
    }
    // Takes the arguments by value because it appends its own report and data paths. If no report
    // was written, the stream fails to open, the read loop ends at once and the result is empty,
    // which the bad command line test relies on. A line that is not valid JSON throws from parse
    // and fails the test.
    std::vector<nlohmann::json> run(std::vector<std::string> args) {
        args.insert(args.end(), {"--report", (dir_ / "report.jsonl").string(), "--data-dir", (dir_ / "data").string()});
        std::ostringstream out, err;
        code_ = engine::AppRunner(registry_, {}).run(args, out, err);
        err_ = err.str();
        std::ifstream in(dir_ / "report.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and the
    // file closed before the path is handed out.
    std::string write(const char* name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    // Keeps report order. A line without an event key reads as an empty kind, so it is passed over
    // instead of throwing.
    static std::vector<nlohmann::json> events(const std::vector<nlohmann::json>& lines, const char* e) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l.value("event", "") == e) out.push_back(l);
        return out;
    }

    // Must stay declared ahead of dir_, which is a reference taken from it; members are
    // initialised in declaration order.
    TempDir tmp_{"kivuto-play"};
    const fs::path& dir_ = tmp_.path();
    engine::AppRegistry registry_;
    // Starts at a value that matches neither the 0 nor the 2 the tests expect, so a run that never
    // set it cannot pass.
    int code_ = -1;
    std::string err_;
};

TEST_F(HeadlessPlay, Stage2ReportsSamplesTheStationCycleCrossingsPointsAndSounds) {
    const std::string train = write("train.json", engine::json::dumpRecord(trainOfCars(4, "T1")));
    // The accelerator is held from 3.0 to 5.0 s and the brake from 8.0 to 8.5 s, early enough to
    // leave most of the 150 s for the station cycle.
    const std::string script = write("script.json", R"([
        {"t": 3.0, "action": "accel", "seconds": 2.0},
        {"t": 8.0, "action": "brake", "seconds": 0.5},
        {"t": 9.0, "action": "flipPoint", "pin": -1}])");
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage2", "--train", train, "--fps", "30",
                            "--seconds", "150", "--script", script});
    ASSERT_EQ(code_, 0) << err_;
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.back().value("stage", ""), "stage2");
    EXPECT_EQ(lines.back().value("trains", 0), 1);

    const auto samples = events(lines, "sample");
    // One sample a second over 150 s makes about 150 lines; 140 leaves some slack.
    ASSERT_GE(samples.size(), 140u);
    for (const auto& s : samples) {
        EXPECT_EQ(s["train"], 0);
        ASSERT_EQ(s["front"].size(), 3u);
        ASSERT_EQ(s["rear"].size(), 3u);
        EXPECT_TRUE(s["speed"].is_number() && s["level"].is_number());
    }
    // Once a simulated second.
    EXPECT_NEAR(samples[1]["t"].get<double>() - samples[0]["t"].get<double>(), 1.0, 0.04);
    // The accelerator took the level up.
    double maxLevel = 0;
    for (const auto& s : samples) maxLevel = std::max(maxLevel, s["level"].get<double>());
    EXPECT_GT(maxLevel, 0.7);
    // A full station cycle in order.
    std::vector<std::string> cycle;
    // Keeps just the five kinds that make up a station cycle, so samples, sounds and crossing
    // lines written in between do not break the sequence searched for below.
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "brake" || e == "stop" || e == "leave" || e == "accel" || e == "cruise") cycle.push_back(e);
    }
    const std::vector<std::string> want = {"brake", "stop", "leave", "accel", "cruise"};
    // The search wants the five events directly after one another in the filtered list, but the
    // cycle may begin anywhere in it.
    EXPECT_NE(std::search(cycle.begin(), cycle.end(), want.begin(), want.end()), cycle.end());
    // The crossing closed and opened again; the sounds were named.
    const auto crossings = events(lines, "crossing");
    // Stops the test here if there are too few, since the next lines index the first crossing
    // event.
    ASSERT_GE(crossings.size(), 2u);
    EXPECT_EQ(crossings[0]["state"], "closed");
    EXPECT_TRUE(crossings[0]["rail"].is_number_integer());
    bool station = false, music = false;
    for (const auto& s : events(lines, "sound")) {
        station |= s["clip"] == "SE307_game_station";
        music |= s["clip"] == "BGM_game_loop";
    }
    EXPECT_TRUE(station);
    EXPECT_TRUE(music);
}

TEST_F(HeadlessPlay, Stage8RunsThreeTrainsAndAScriptedFlipIsReported) {
    // The first point of the stage, by its record id.
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    // Reads the shipped stage file itself, so that the pin id in the script comes from the data
    // and need not be updated when the stage changes.
    const auto data = engine::Files::readText(fs::path(src ? src : ".") / "assets/WorldTemplate/stage8.data");
    ASSERT_TRUE(data);
    // The JSON begins after the first three bytes of the file, so parsing starts at offset 3.
    const nlohmann::json wd = nlohmann::json::parse(data->substr(3));
    int pinId = -1;
    // A pin with three tips is a point. The first one found is used, and pinId stays -1 if the
    // stage has none, which the assertion below catches.
    for (const auto& p : wd["pins"])
        if (p["tips"].size() == 3) {
            pinId = p["pin_id"];
            break;
        }
    ASSERT_GE(pinId, 0);
    const std::string script = write("script.json", "[{\"t\": 2.0, \"action\": \"flipPoint\", \"pin\": " +
                                                        std::to_string(pinId) + "}]");
    // No train is given here, yet three are expected in the report.
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage8", "--fps", "60", "--seconds", "5",
                            "--script", script});
    ASSERT_EQ(code_, 0) << err_;
    EXPECT_EQ(lines.back().value("trains", 0), 3);
    int seen[3] = {0, 0, 0};
    for (const auto& s : events(lines, "sample")) ++seen[s["train"].get<int>()];
    EXPECT_GE(seen[0], 4);
    // Equal counts show that the trains are sampled together: none is left out of a round of
    // samples.
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    const auto points = events(lines, "point");
    // The script asks for a single flip, so a second point event would mean a repeated report or a
    // flip nobody asked for.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]["pin"], pinId);
    bool click = false;
    for (const auto& s : events(lines, "sound")) click |= s["clip"] == "SE901_common_btn_default";
    EXPECT_TRUE(click);
}

TEST_F(HeadlessPlay, ATrainHeldStillOnTheBrakeStopsOnceInTheReport) {
    // The brake stops a standing train again every frame it is held; the report used to
    // write each of those as a stop (3,518 lines in two hours).
    const std::string script = write("hold.json", R"([{"t": 1.0, "action": "brake", "seconds": 18.0}])");
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage1", "--script", script, "--fps", "30",
                            "--seconds", "20"});
    ASSERT_EQ(code_, 0) << err_;
    int stops = 0;
    // Counts stops of train 0 while the brake is held, from 1.0 to 19.0 s. That is about 540
    // frames at 30 fps, so a stop written per frame would far exceed the limit of 2. Stops after
    // the release do not count.
    for (const auto& l : events(lines, "stop")) stops += l["train"] == 0 && l["t"].get<double>() < 19.0;
    EXPECT_GE(stops, 1);
    EXPECT_LE(stops, 2);  // the brake's stop, and at most one station stop before it
}

TEST_F(HeadlessPlay, ASaveThatFailsIsAnErrorLineInTheReport) {
    // A data folder whose name a file has taken: nothing can be kept, which used to pass
    // without a word.
    write("data", "a file, not a folder");
    // run() passes this same "data" path as the data folder. The report lies beside it, not
    // inside, so it can still be written.
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage1", "--seconds", "8"});
    ASSERT_FALSE(lines.empty());
    const auto errors = events(lines, "error");
    // Exactly one, however often saving is tried during the 8 seconds.
    ASSERT_EQ(errors.size(), 1u) << err_;
    EXPECT_NE(errors[0].value("message", "").find("could not save"), std::string::npos) << errors[0];
    // The failure is repeated on the closing line, so a reader who looks only at the end of the
    // report still sees it.
    EXPECT_NE(lines.back().value("save_error", "").find("could not save"), std::string::npos);
}

TEST(TrainOption, OnlyAReadableTrainRecordIsTaken) {
    StageFolder dir;
    auto file = [&](const char* name, const std::string& text) {
        std::ofstream(dir.dir() / name) << text;
        return (dir.dir() / name).string();
    };
    // The size cases sit on both sides of the limits: 16 cars pass and 17 do not, and the long
    // file is one byte over kMaxTrainFileBytes.
    struct Case {
        const char* name;
        std::string path;
        bool taken;
    } cases[] = {
        {"missing", (dir.dir() / "none.json").string(), false},
        {"not JSON", file("a.json", "{cars"), false},
        {"wrong shape", file("b.json", R"({"userWagons": 3})"), false},
        {"no couplers", file("c.json", R"({"serial": "x"})"), false},
        {"a train", file("d.json", engine::json::dumpRecord(trainOfCars(2))), true},
        {"sixteen cars", file("e.json", engine::json::dumpRecord(trainOfCars(16))), true},
        // Used to be taken, and copied into the play history on every start.
        {"seventeen cars", file("f.json", engine::json::dumpRecord(trainOfCars(17))), false},
        {"too long a file", file("g.json", std::string(kMaxTrainFileBytes + 1, ' ')), false},
        // Used to grow without end, or to wait for a writer forever.
        {"a device", "/dev/zero", false},
        {"a FIFO", (dir.dir() / "fifo").string(), false},
    };
    // The table holds just the path, so the FIFO has to be created before the loop. Nothing opens
    // it for writing, so a loader that did a plain blocking open would hang here.
    ASSERT_EQ(::mkfifo((dir.dir() / "fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(loadTrainOption(c.path, &why).has_value(), c.taken) << c.name;
        // A refusal must give a reason and a success must leave the text empty, so emptiness has
        // to match the outcome.
        EXPECT_EQ(why.empty(), c.taken) << c.name << ": " << why;
    }
}

TEST_F(HeadlessPlay, AStageOrTrainThatIsNoneIsABadCommandLine) {
    // These used to run (and exit 0) with nothing on stderr, reading a path outside the
    // template folder as a stage.
    const std::string seventeen = write("long.json", engine::json::dumpRecord(trainOfCars(17)));
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--stage", "stage99"}, "--stage: no stage 'stage99'; the stages are stage1 stage2"},
        {{"--stage", "../../x"}, "--stage: '../../x' is not a stage id"},
        {{"--stage=/etc/passwd"}, "is not a stage id"},
        {{"--train", "/dev/zero"}, "--train: cannot read /dev/zero: the file is not a regular file"},
        {{"--train", seventeen}, "is not a train record (at most 16 cars"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--scene", "Game", "--seconds", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The cases share one temporary folder, so the empty report checked below also shows that
        // no earlier case wrote one.
        const auto lines = run(args);
        // Exit code 2 marks a bad command line, and the message must name what was wrong with it.
        EXPECT_EQ(code_, 2) << c.message;
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
        EXPECT_TRUE(lines.empty()) << c.message;
    }
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
