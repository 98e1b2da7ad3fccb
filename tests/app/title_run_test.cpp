// The program from a fresh install, headless, against a remote configuration served on
// 127.0.0.1 that carries a notice: the title waits for it, shows the notice, a button that
// would open a page stops at the grown-up gate, the notice closes, and a tap on the title
// goes behind the cover through "Loading" to "Creation" (a stand-in here, so the run ends there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_setup.h"
#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"
#include "engine/app/report_sink.h"
#include "engine/storage/files.h"
#include "services/local_http_server.h"
#include "support/gl_keep_alive.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One JSON object per line; a malformed line throws and so fails the test.
std::vector<nlohmann::json> readLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Keeps the report's order, which the checks on title[0] and title[1] rely on.
std::vector<nlohmann::json> withEvent(const std::vector<nlohmann::json>& lines, const char* e) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines)
        if (l.value("event", "") == e) out.push_back(l);
    return out;
}

}  // namespace

// Serves a notice from a local server, drives the program with a timed script and then reads the
// story back from the report: what was shown, what the gate asked, and which scene came last.
TEST(TitleRun, FromAFreshInstallThroughTheNoticeAndTheGateToLoadingAndCreation) {
    testsupport::keepGlDriverLoaded();
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    engine::Files::setAssetsDir(fs::path(src ? src : ".") / "assets");
    TempDir tmp{"kivuto-title-run"};
    // The two buttons take different ways: the first only closes the notice, the second carries a
    // page address and so leads to the gate.
    const nlohmann::json notice = {{"isDisplay", true},     {"caption", "New trains are here!"},
                                   {"button1Text", "OK"},   {"button1Type", 0},
                                   {"button2Text", "Look"}, {"button2Type", 2},
                                   {"button2Url", "https://example.org/news"}};
    LocalHttpServer server(200, nlohmann::json{{"CommonDialog_contents", notice}, {"ReviewRequest_on", false}}.dump(),
                           LocalHttpServer::Mode::Answer, std::chrono::seconds(300));

    const std::string two = "Canvas/CanvasCommonDialog/CommonDialog/Frame/2Button/";
    // The order matters: Button2 raises the gate at 1.5 s, Cancel takes it away at 2.0 s, and only
    // then can Button1 close the notice beneath at 2.5 s. The start button is tapped at 6.5 s,
    // with the notice gone, and the last step allows 10 s for the cover and the loading scene to
    // pass.
    const nlohmann::json script = nlohmann::json::array({
        {{"t", 0.0}, {"action", "waitScene"}, {"scene", "Title"}},
        {{"t", 1.5}, {"action", "tap"}, {"at", two + "Button2"}},
        {{"t", 2.0}, {"action", "tap"}, {"at", "Canvas/GrownUpGate/Dialog/Cancel"}},
        {{"t", 2.5}, {"action", "tap"}, {"at", two + "Button1"}},
        {{"t", 6.5}, {"action", "tap"}, {"at", "Canvas/StartButton"}},
        {{"t", 6.6}, {"action", "waitScene"}, {"scene", "Creation"}, {"seconds", 10}},
    });
    std::ofstream(tmp / "script.json") << script.dump();

    engine::AppRegistry registry;
    app::registerGame(registry);
    registry.addScene("Creation", [](engine::World& w, engine::Node&) {
        if (auto* r = w.service<engine::ReportSink>()) r->write({{"event", "creation"}});
    });
    std::ostringstream out, err;
    const int code = engine::AppRunner(registry, {}).run(
        {"--headless", "--fps", "30", "--screen", "640x360", "--data-dir", (tmp / "data").string(), "--remote-config-url", server.url(), "--script",
         (tmp / "script.json").string(), "--report", (tmp / "report.jsonl").string(), "--lang", "en"},
        out, err);
    ASSERT_EQ(code, 0) << err.str();
    // Shows that the configuration was really fetched, so the notice can't have come from anywhere
    // else.
    EXPECT_GE(server.requests(), 1);

    const auto lines = readLines(tmp / "report.jsonl");
    ASSERT_FALSE(lines.empty());
    // The summary is the report's last line; the check above keeps back() from being called on an
    // empty list.
    const auto& summary = lines.back();
    EXPECT_EQ(summary["start_scene"], "Title");
    EXPECT_EQ(summary["scene"], "Creation");
    EXPECT_TRUE(summary["script_failures"].empty()) << summary.dump();

    const auto title = withEvent(lines, "title");
    // Stops the test on a wrong count, because the lines below index both entries. Exactly two
    // also means that neither step was repeated.
    ASSERT_EQ(title.size(), 2u);
    EXPECT_EQ(title[0]["step"], "ready");
    EXPECT_TRUE(title[0]["notice"].get<bool>());                // the served notice
    EXPECT_LT(title[0]["waited"].get<double>(), 3.0);           // the fetch ended the wait
    EXPECT_EQ(title[1]["step"], "start");
    const auto gate = withEvent(lines, "gate");
    // One entry for the whole run: Button2 asked once, and neither Cancel nor the later taps
    // raised the gate again.
    ASSERT_EQ(gate.size(), 1u);
    EXPECT_EQ(gate[0]["step"], "asked");                        // and cancelled: no page opened
    EXPECT_TRUE(withEvent(lines, "link").empty());
    // Entered exactly once, so the single tap on the title did not load the scene twice.
    EXPECT_EQ(withEvent(lines, "creation").size(), 1u);
    // Clears the process-wide data folder, which would otherwise still point into this test's
    // temporary one.
    engine::Files::setDataDir({});
}
