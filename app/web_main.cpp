// Entry point of the web build: the same registry and host as the desktop program, driven
// by the browser's animation frames. The data folder lives in the page's IndexedDB and is
// loaded before the first scene reads a setting; every save is copied back at once.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/app/app_registry.h"
#include "engine/app/app_runner.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_data_folder.h"
#include "engine/platform/web/web_loop.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_probe.h"
#include "engine/storage/files.h"

#ifndef KIVUTO_VERSION
#define KIVUTO_VERSION "0.0.0"
#endif

namespace {

// The page's address may choose these, as a command line would; nothing that sends data.
const std::vector<std::string> kAddressOptions = {"lang", "device", "fps", "scene", "stage", "ads"};
// A frame asked for this early counts as due: animation frames do not land on the game's
// own frame times exactly.
constexpr double kFrameSlack = 0.004;

class WebGame {
public:
    WebGame() { app::registerGame(registry_); }

    bool frame(double now) {
        if (!runner_) {
            if (!data_.ready()) return true;
            if (!start()) return false;
        }
        if (runner_->secondsUntilNextFrame(now) > kFrameSlack) return true;
        if (runner_->frame(now)) return true;
        probe_.reset();
        runner_->finish();
        return false;
    }

private:
    bool start() {
        engine::Files::setAssetsDir("/assets");
        engine::Files::setChangeObserver([this] { data_.sync(); });
        std::vector<std::string> args = {"--data-dir", data_.dir()};
        // The address comes last: its choices win over what the page measured.
        for (std::string& a : engine::WebPage::touchDeviceOptions(engine::WebCanvasOptions{}.maxPixelRatio))
            args.push_back(std::move(a));
        for (std::string& a : engine::WebPage::addressOptions(kAddressOptions)) args.push_back(std::move(a));
        runner_ = std::make_unique<engine::AppRunner>(
            registry_, engine::AppIdentity{.program = "kivuto",
                                           .title = "Kivuto",
                                           .version = KIVUTO_VERSION,
                                           .fontAsset = "fonts/kivuto-gothic.ttf"});
        if (auto code = runner_->start(args, std::cout, std::cerr)) {
            std::cerr << "kivuto: could not start (status " << *code << ")\n";
            return false;
        }
        engine::AppRunner* runner = runner_.get();
        probe_ = std::make_unique<engine::WebProbe>(engine::WebProbe::Hooks{
            .status = [runner] { return runner->status().dump(); },
            .locate = [runner](const std::string& path) { return runner->locate(path); },
            .children = [runner](const std::string& path) { return runner->childNames(path); }});
        return true;
    }

    engine::AppRegistry registry_;
    engine::WebDataFolder data_{"/kivuto"};
    std::unique_ptr<engine::AppRunner> runner_;
    std::unique_ptr<engine::WebProbe> probe_;
};

}  // namespace

int main() {
    // The page lives on after main returns; so does the game, for as long as the page.
    auto* game = new WebGame;
    engine::runWebLoop([game](double now) { return game->frame(now); });
    return 0;
}
