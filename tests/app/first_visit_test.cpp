// The whole game from a fresh install, headless, as tools/scripts/first_visit.json plays it:
// the title (here with a served notice to close first), the first composition of three cars,
// the list, departure and the stage choice, half a minute on stage3, the way back with its
// miles, the list again and home to the title. What the child made must be on disk at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_setup.h"
#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_library.h"
#include "engine/ui/image.h"
#include "engine/storage/files.h"
#include "services/local_http_server.h"
#include "support/gl_keep_alive.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<nlohmann::json> readLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

int countEvent(const std::vector<nlohmann::json>& lines, const char* e, const char* step = nullptr) {
    int n = 0;
    for (const auto& l : lines)
        if (l.value("event", "") == e && (!step || l.value("step", "") == step)) ++n;
    return n;
}

std::vector<std::string> cars(const nlohmann::json& train) {
    std::vector<std::string> out;
    for (const auto& w : train["userWagons"]) out.push_back(w["trainId"].get<std::string>() + "/" + std::to_string(w["wagonType"].get<int>()));
    return out;
}

}  // namespace

TEST(FirstVisit, ComposesPlaysAndComesHomeWithTheTrainKept) {
    testsupport::keepGlDriverLoaded();
    const char* src = std::getenv("KIVUTO_SOURCE_DIR");
    const fs::path source = src ? src : ".";
    engine::Files::setAssetsDir(source / "assets");
    TempDir tmp{"kivuto-first-visit"};
    const nlohmann::json notice = {{"isDisplay", true}, {"caption", "New trains are here!"}, {"button1Text", "OK"}, {"button1Type", 0}};
    LocalHttpServer server(200, nlohmann::json{{"CommonDialog_contents", notice}, {"ReviewRequest_on", false}}.dump(),
                           LocalHttpServer::Mode::Answer, std::chrono::seconds(300));

    // The visit as the tools script plays it, without its pictures, and the notice closed
    // before the start.
    nlohmann::json script = nlohmann::json::array();
    for (const auto& step : readJson(source / "tools" / "scripts" / "first_visit.json"))
        if (step["action"] != "screenshot") script.push_back(step);
    ASSERT_GT(script.size(), 15u);
    const nlohmann::json closeNotice = {{"t", 2.5}, {"action", "tap"}, {"at", "Canvas/CanvasCommonDialog/CommonDialog/Frame/1Button/Button"}};
    script.insert(script.begin() + 1, closeNotice);
    // Back in the list after the play: every picture of the collection book names one the
    // renderer has (the book is laid out before the panels are bound, so this is easy to lose).
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i]["at"] == "Canvas/PanelSelectTrains/Header/ButtonBack") {
            const nlohmann::json look = {{"t", script[i]["t"].get<double>() - 0.5}, {"action", "lookAtBook"}};
            script.insert(script.begin() + static_cast<std::ptrdiff_t>(i), look);
            break;
        }
    std::ofstream(tmp / "script.json") << script.dump();

    engine::AppRegistry registry;
    app::registerGame(registry);
    int bookPictures = 0;
    std::vector<std::string> missing;
    registry.registerScriptAction("lookAtBook", [&](engine::World& world, const nlohmann::json&) {
        auto* renderer = world.service<engine::Renderer>();
        engine::Node* pages = world.sceneRoot().find("Canvas/PanelMiles/SubPanel/SubPanelTrackCollection");
        if (!renderer || !pages) return;
        std::vector<engine::Image*> images;
        pages->getComponentsInChildren(images, true);
        for (const engine::Image* img : images) {
            if (img->node()->name() != "Outline_on") continue;
            ++bookPictures;
            if (!renderer->textures().sprite(img->sprite)) missing.push_back(img->sprite);
        }
    });
    std::ostringstream out, err;
    const fs::path data = tmp / "data";
    const int code = engine::AppRunner(registry, {}).run(
        {"--headless", "--render", "off", "--fps", "30", "--screen", "1334x750", "--data-dir", data.string(), "--remote-config-url",
         server.url(), "--script", (tmp / "script.json").string(), "--report", (tmp / "report.jsonl").string(), "--lang", "en"},
        out, err);
    ASSERT_EQ(code, 0) << err.str();

    const auto lines = readLines(tmp / "report.jsonl");
    ASSERT_FALSE(lines.empty());
    const auto& summary = lines.back();
    EXPECT_EQ(summary["start_scene"], "Title");
    EXPECT_EQ(summary["scene"], "Title") << "home again";
    EXPECT_TRUE(summary["script_failures"].empty()) << summary["script_failures"].dump();
    EXPECT_EQ(countEvent(lines, "title", "start"), 1);
    EXPECT_EQ(countEvent(lines, "miles_open"), 1) << "the way back from a play awards miles";
    EXPECT_EQ(bookPictures, 58);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "pictures the renderer does not know";

    // Lead, middle and rear of one train, first in the list and in the history of plays.
    const std::vector<std::string> composed = {"Type01/2", "Type01/1", "Type01/0"};
    const auto stored = readJson(data / "UserTrains.data");
    ASSERT_TRUE(stored.contains("userTrains")) << stored.dump();
    ASSERT_EQ(stored["userTrains"].size(), 1u);
    EXPECT_EQ(cars(stored["userTrains"][0]), composed);
    const auto played = readJson(data / "PlayTrainHistory.data");
    ASSERT_TRUE(played.contains("userTrains")) << played.dump();
    ASSERT_FALSE(played["userTrains"].empty());
    EXPECT_EQ(cars(played["userTrains"][0]), composed);
    EXPECT_EQ(played["userTrains"][0]["serial"], stored["userTrains"][0]["serial"]);
    engine::Files::setDataDir({});
}
