// The headless play run end to end: the program with the play scene registered, a shipped
// stage, a train from a file, scripted point flips and controls, and the JSON Lines report.
#include <gtest/gtest.h>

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

class HeadlessPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::keepGlDriverLoaded();
    }
    void SetUp() override {
        registerGameScene(registry_);
        const char* src = std::getenv("KIVUTO_SOURCE_DIR");
        engine::Files::setAssetsDir(fs::path(src ? src : ".") / "assets");
    }
    void TearDown() override {
        engine::Files::setDataDir({});
    }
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
    std::string write(const char* name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    static std::vector<nlohmann::json> events(const std::vector<nlohmann::json>& lines, const char* e) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l.value("event", "") == e) out.push_back(l);
        return out;
    }

    TempDir tmp_{"kivuto-play"};
    const fs::path& dir_ = tmp_.path();
    engine::AppRegistry registry_;
    int code_ = -1;
    std::string err_;
};

TEST_F(HeadlessPlay, Stage2ReportsSamplesTheStationCycleCrossingsPointsAndSounds) {
    const std::string train = write("train.json", engine::json::dumpRecord(trainOfCars(4, "T1")));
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
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "brake" || e == "stop" || e == "leave" || e == "accel" || e == "cruise") cycle.push_back(e);
    }
    const std::vector<std::string> want = {"brake", "stop", "leave", "accel", "cruise"};
    EXPECT_NE(std::search(cycle.begin(), cycle.end(), want.begin(), want.end()), cycle.end());
    // The crossing closed and opened again; the sounds were named.
    const auto crossings = events(lines, "crossing");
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
    const auto data = engine::Files::readText(fs::path(src ? src : ".") / "assets/WorldTemplate/stage8.data");
    ASSERT_TRUE(data);
    const nlohmann::json wd = nlohmann::json::parse(data->substr(3));
    int pinId = -1;
    for (const auto& p : wd["pins"])
        if (p["tips"].size() == 3) {
            pinId = p["pin_id"];
            break;
        }
    ASSERT_GE(pinId, 0);
    const std::string script = write("script.json", "[{\"t\": 2.0, \"action\": \"flipPoint\", \"pin\": " +
                                                        std::to_string(pinId) + "}]");
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage8", "--fps", "60", "--seconds", "5",
                            "--script", script});
    ASSERT_EQ(code_, 0) << err_;
    EXPECT_EQ(lines.back().value("trains", 0), 3);
    int seen[3] = {0, 0, 0};
    for (const auto& s : events(lines, "sample")) ++seen[s["train"].get<int>()];
    EXPECT_GE(seen[0], 4);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    const auto points = events(lines, "point");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]["pin"], pinId);
    bool click = false;
    for (const auto& s : events(lines, "sound")) click |= s["clip"] == "SE901_common_btn_default";
    EXPECT_TRUE(click);
}

TEST(TrainOption, OnlyAReadableTrainRecordIsTaken) {
    StageFolder dir;
    auto file = [&](const char* name, const std::string& text) {
        std::ofstream(dir.dir() / name) << text;
        return (dir.dir() / name).string();
    };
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
    };
    for (const Case& c : cases) EXPECT_EQ(loadTrainOption(c.path).has_value(), c.taken) << c.name;
}

TEST_F(HeadlessPlay, AStageThatDoesNotExistEndsWithAnErrorInTheReport) {
    const auto lines = run({"--headless", "--scene", "Game", "--stage", "stage99", "--seconds", "2"});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().value("error", "").find("stage99"), std::string::npos);
    EXPECT_TRUE(events(lines, "sample").empty());
}

}  // namespace
}  // namespace Velorin::Kivuto::testing
