/*
 * Runs the soak tool briefly on real stage assets and checks its report. One test expects a full
 * run with no findings, the other a stage name that cannot be loaded. Both pass the fixture's
 * temporary data folder, created before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools/soak/soak_run.h"

namespace Velorin::Kivuto::Soak {
namespace {

namespace fs = std::filesystem;

struct SoakTest : ::testing::Test {
    fs::path assets = fs::path(std::getenv("KIVUTO_SOURCE_DIR") ? std::getenv("KIVUTO_SOURCE_DIR") : ".") / "assets";
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path data = fs::temp_directory_path() / ("kivuto-soak-test-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(data); }
    void TearDown() override { fs::remove_all(data); }
};

TEST_F(SoakTest, AShortRunOfAShippedStageFindsNothingAndSamplesMemory) {
    SoakOptions o;
    o.stage = "stage8";  // three trains, points and a crossing
    o.seconds = 240;
    o.cars = 4;
    o.samples = 3;
    const SoakResult r = runSoak(o, assets, data);
    EXPECT_TRUE(r.clean()) << r.error << (r.findings.empty() ? "" : r.findings.front());
    // The run steps 30 frames per simulated second, so 240 s gives 7200.
    EXPECT_EQ(r.frames, 240 * 30);
    EXPECT_EQ(r.trains, 3);
    ASSERT_EQ(r.stops.size(), 3u);
    for (int s : r.stops) EXPECT_GE(s, 1);  // every train has stopped at a station by then
    EXPECT_EQ(r.rssKb.size(), 4u);           // at the start and at each of the samples
    EXPECT_GT(r.peakRssKb, 0);
}

TEST_F(SoakTest, AStageThatDoesNotLoadIsAnErrorNotAFinding) {
    SoakOptions o;
    o.stage = "stage99";
    o.seconds = 10;
    const SoakResult r = runSoak(o, assets, data);
    EXPECT_FALSE(r.clean());
    EXPECT_NE(r.error.find("stage99"), std::string::npos) << r.error;
    // The failure comes before any frame is run.
    EXPECT_EQ(r.frames, 0);
}

}  // namespace
}  // namespace Velorin::Kivuto::Soak
