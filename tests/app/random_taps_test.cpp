// A small child tapping anywhere for five minutes, from a fresh install: whatever it reaches,
// the game is still running at the end, no page was opened and the stored trains still read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "app/game_setup.h"
#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"
#include "engine/storage/files.h"
#include "support/gl_keep_alive.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// Writes a random script to disk, lets the real program play it in a fresh data folder, then
// judges the run by its report lines and by the train file it may have left.
TEST(RandomTaps, NeverLeaveTheGameNorOpenAPage) {
    testsupport::keepGlDriverLoaded();
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    engine::Files::setAssetsDir(fs::path(src ? src : ".") / "assets");
    TempDir tmp{"kivuto-random-taps"};

    // Taps and short drags all over a phone's canvas, four a second, some with two fingers.
    std::mt19937 rng(20261224);
    // The ranges are half of the 1334x750 screen given below, so positions are measured from the
    // canvas centre. The seed is fixed, so a failing run can be repeated with the same standard
    // library.
    std::uniform_real_distribution<float> x(-667.0f, 667.0f), y(-375.0f, 375.0f), coin(0.0f, 1.0f);
    nlohmann::json script = nlohmann::json::array();
    constexpr double kSeconds = 300.0;
    // Steps of 0.25 are exact in binary, so the times don't drift: 1.0 to 298.75 gives 1192
    // actions, the last over a second before the run ends.
    for (double t = 1.0; t < kSeconds - 1.0; t += 0.25) {
        const float roll = coin(rng);
        // One roll picks both kind and touch: below 0.1 a tap with touch 2, up to 0.8 a tap with
        // touch 1, the rest drags. A drag lasts 0.2 s, so it is over before the next action.
        if (roll < 0.8f)
            script.push_back({{"t", t}, {"action", "tap"}, {"at", {x(rng), y(rng)}}, {"touch", roll < 0.1f ? 2 : 1}});
        else
            script.push_back({{"t", t}, {"action", "drag"}, {"from", {x(rng), y(rng)}}, {"to", {x(rng), y(rng)}}, {"seconds", 0.2}});
    }
    std::ofstream(tmp / "script.json") << script.dump();

    engine::AppRegistry registry;
    app::registerGame(registry);
    std::ostringstream out, err;
    const fs::path data = tmp / "data";
    // Both page settings are filled in, since an empty one removes its button or request and the
    // check for opened pages would then prove little.
    const int code = engine::AppRunner(registry, {}).run(
        {"--headless", "--render", "off", "--fps", "30", "--screen", "1334x750", "--seconds", std::to_string(kSeconds),
         "--data-dir", data.string(), "--more-apps-url", "https://example.org/apps", "--store-url",
         "https://example.org/store", "--script", (tmp / "script.json").string(), "--report",
         (tmp / "report.jsonl").string(), "--lang", "en"},
        out, err);
    ASSERT_EQ(code, 0) << err.str();

    std::vector<nlohmann::json> lines;
    std::ifstream in(tmp / "report.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.back()["seconds"].get<double>(), kSeconds, 0.1) << "the run ended early: the game quit";
    int links = 0, starts = 0;
    for (const auto& l : lines) {
        // Each comparison adds 0 or 1; a line without the key falls back to "" and counts as
        // nothing.
        links += l.value("event", "") == "link";
        starts += l.value("event", "") == "title" && l.value("step", "") == "start";
    }
    EXPECT_EQ(links, 0) << "a page was opened";
    EXPECT_GE(starts, 1) << "the taps never got past the title";
    // The file may be absent when the taps never got a train stored. Parsing without exceptions
    // turns broken JSON into a discarded value, which the check below reports.
    if (fs::exists(data / "UserTrains.data")) {
        std::ifstream trains(data / "UserTrains.data");
        const auto stored = nlohmann::json::parse(trains, nullptr, false);
        EXPECT_FALSE(stored.is_discarded());
        EXPECT_TRUE(stored.contains("userTrains"));
    }
    // The data folder is a process-wide setting, so it is cleared for the tests that follow.
    engine::Files::setDataDir({});
}
