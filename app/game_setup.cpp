/*
 * Adds the game to the engine's registry: options, script actions, set-ups and scenes. Registering
 * a set-up only stores a function, which runs later with a run's world and options. Work that
 * needs the window waits longer still, in a hook before the first scene load or in callbacks that
 * look the size up when asked. Requests to the surrounding system go through one table, picked at
 * compile time for browser or desktop.
 */
#include "app/game_setup.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "content/ui/house_ad_art.h"
#include "engine/app/app_services.h"
#include "play/play_model_hooks.h"
#include "content/sound/sound_bank.h"
#include "creation/creation_scene.h"
#include "creation/loading_scene.h"
#include "play/game_scene.h"
#include "engine/core/log.h"
#include "engine/platform/desktop/display.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_page.h"
#else
#include "engine/platform/sdl/window.h"
#endif
#include "miles/miles_script.h"
#include "services/access_log_runtime_initializer.h"
#include "services/ads_runtime_initializer.h"
#include "services/google_mobile_ads_client.h"
#include "services/line_desktop_bridge.h"
#include "services/line_platform_utility.h"
#include "services/link_opener.h"
#include "services/platform_utility.h"
#include "services/reward_video_ad_manager.h"
#include "services/runtime_initializer.h"
#include "shell/define.h"
#include "shell/runtime_initializer.h"
#include "shell/scene_names.h"
#include "shell/sound_manager.h"
#include "shell/title_scene.h"

namespace app {
namespace {

using engine::AppOptions;
using engine::AppRegistry;
using engine::DeviceKind;

using Velorin::Kivuto::DeviceProfile;

// What the game asks of the system around it: the desktop's, or the page's.
struct HostHooks {
    // Both tables below fill these fields by position. openUrl and setClipboardText have the same
    // type, so swapping them would still compile.
    bool (*openUrl)(const std::string&);
    bool (*setClipboardText)(const std::string&);
    void (*keepScreenAwake)();
};
#ifdef __EMSCRIPTEN__
constexpr HostHooks kHost{&engine::WebPage::openUrl, &engine::WebPage::setClipboardText,
                          &engine::WebPage::keepScreenAwake};
#else
constexpr HostHooks kHost{&engine::Window::openUrl, &engine::Window::setClipboardText, &engine::Window::keepScreenAwake};
#endif

// Copies only what the command line gave; the other fields keep their defaults for
// DeviceProfile::make to settle.
DeviceProfile::Options profileOptions(const AppOptions& o) {
    DeviceProfile::Options p;
    if (o.device) p.device = *o.device == DeviceKind::Tablet ? "tablet" : "phone";
    // Needs both sides: 1334 and 750 give "1334x750", while a width alone is left out.
    if (o.screenWidth && o.screenHeight) p.screen = std::to_string(*o.screenWidth) + "x" + std::to_string(*o.screenHeight);
    if (o.density) p.density = std::to_string(*o.density);
    p.lang = o.lang;
    return p;
}

// The window's drawable size; the window exists only once start-up is over.
std::pair<int, int> displayPixels(engine::World& world, std::pair<int, int> fallback) {
    // Either test fails while the runner has not yet offered its services, and the caller's
    // fallback is returned.
    auto* app = world.service<engine::AppServices>();
    if (!app || !app->display()) return fallback;
    const glm::ivec2 size = app->display()->pixelSize();
    return {size.x, size.y};
}

// The device profile needs the window, so it is made when the first scene loads.
void applyDeviceProfile(engine::World& world, const AppOptions& options) {
    // The fallback fills each side separately: a given width of 800 without a height becomes 800
    // by 750.
    const auto pixels =
        displayPixels(world, {options.screenWidth.value_or(1334), options.screenHeight.value_or(750)});
    std::string error;
    auto profile = DeviceProfile::make(profileOptions(options), pixels, 0.0f, std::getenv("LC_ALL"),
                                       std::getenv("LANG"), &error);
    // An error is only logged; the profile that came back with it is installed all the same.
    if (!error.empty()) engine::Log::warning("Device profile: ", error);
    Velorin::Kivuto::PlatformUtility::setProfile(std::move(profile));
}

void registerAds(engine::World& world, const AppOptions& options) {
    Velorin::Kivuto::registerHouseAdTemplates(world);
    Velorin::Helper::Ads::AdsOptions ads;
    ads.applyExtraOptions(options.extra);
    // The manager is looked up at each call rather than captured, since it may not exist when the
    // ads are registered. Without one, muting does nothing.
    ads.muteMusic = [] {
        if (auto* sound = Velorin::Kivuto::SoundManager::Instance()) sound->muteBGM();
    };
    ads.restoreMusic = [] {
        if (auto* sound = Velorin::Kivuto::SoundManager::Instance()) sound->unmuteBGM();
    };
    // Before the window exists the device profile's size stands in.
    ads.screenSize = [&world] {
        // Asked anew on every call, so a resized window is seen. The closure keeps a reference to
        // the world and must not be called after the world is gone.
        const auto& profile = Velorin::Kivuto::PlatformUtility::profile();
        return displayPixels(world, {profile.screenWidth, profile.screenHeight});
    };
    Velorin::Helper::Ads::RuntimeInitializer::Register(world, std::move(ads));

    Velorin::Helper::VelorinAccessLogger::AccessLogOptions log;
    log.applyExtraOptions(options.extra);
    Velorin::Helper::VelorinAccessLogger::RuntimeInitializer::Register(world, std::move(log));
}

// Script steps that put the ads on screen without the scenes that offer them (headless
// checks): the interstitial now, whatever the count says; the rewarded film, requested and
// then shown once it has loaded.
void registerAdScriptActions(AppRegistry& registry) {
    using Velorin::Helper::Ads::GoogleMobileAdsClient;
    using Velorin::Helper::Ads::RewardVideoAdManager;
    // These steps ignore their JSON, and when the ad object does not exist they do nothing and
    // report no failure.
    registry.registerScriptAction("adsShowInterstitial", [](engine::World&, const nlohmann::json&) {
        if (auto* ad = GoogleMobileAdsClient::Instance()) ad->callInterstitialAd();
    });
    registry.registerScriptAction("adsRequestRewarded", [](engine::World&, const nlohmann::json&) {
        // Asks only while nothing is loaded, so repeating the step with a film ready has no
        // effect.
        if (auto* rv = RewardVideoAdManager::Instance(); rv && !rv->IsLoaded()) rv->Request();
    });
    registry.registerScriptAction("adsShowRewarded", [](engine::World&, const nlohmann::json&) {
        // IsLoaded() is not tested here, so leaving enough time after the request is up to the
        // script.
        if (auto* rv = RewardVideoAdManager::Instance()) rv->Show();
    });
}

}  // namespace

void registerGame(AppRegistry& registry) {
    // Options and script actions are registered directly, not inside a set-up, because the command
    // line and the script are checked against them before the set-ups run.
    registry.addOption({"remote-config-url", "URL", "address of the remote configuration (http or https)"});
    registry.addOption({"ads", "none|house|simulated", "ads backend (default house: our own cards and film, no network)"});
    registry.addOption({"access-log-url", "URL", "scheme and host of the access-log server (default: no access log)"});
    registerAdScriptActions(registry);

    // Pages open in the system browser, web pages only; a headless run, which nobody watches,
    // opens none (the report still says which was asked for). The registry outlives every run.
    auto links = std::make_shared<Velorin::Helper::LinkOpener>(
        [](const std::string& url) { return kHost.openUrl(url); });
    // Answers false for every address, so callers are told that nothing was opened.
    auto noLinks = std::make_shared<Velorin::Helper::LinkOpener>([](const std::string&) { return false; });
    registry.addSetup([links, noLinks](engine::World& world, const AppOptions& options) {
        // The world gets a plain pointer. The shared pointers captured by this set-up, which the
        // registry holds, keep both openers alive.
        world.provide(options.headless ? noLinks.get() : links.get());
    });

    registry.addSetup([](engine::World& world, const AppOptions& options) {
        // Options live as long as the run; the hook runs within it.
        world.addBeforeFirstSceneLoad([&options](engine::World& w) { applyDeviceProfile(w, options); });

        // A new bank is built each time the set-up runs, and is then handed over to the template
        // registration.
        std::shared_ptr<Velorin::Kivuto::SoundBank> bank = Velorin::Kivuto::SoundBank::build();
        Velorin::Kivuto::SoundManager::registerTemplate(world.templates(), std::move(bank));

        // The factory is set on the class, not on this world, so it captures nothing that ends
        // with the run. Each call makes a new bridge with its own hooks.
        Velorin::Helper::Line::LinePlatformUtility::setBridgeFactory([] {
            Velorin::Helper::Line::LineDesktopBridge::Hooks hooks;
            hooks.setClipboardText = [](const std::string& text) { return kHost.setClipboardText(text); };
            hooks.openUrl = [](const std::string& url) { return kHost.openUrl(url); };
            return std::make_unique<Velorin::Helper::Line::LineDesktopBridge>(Velorin::Helper::Line::LineSettings{},
                                                                             std::move(hooks));
        });

        Velorin::Kivuto::RuntimeInitializer::PlatformHooks hooks;
        hooks.keepScreenAwake = [] { kHost.keepScreenAwake(); };
#ifdef __EMSCRIPTEN__
        // Only the web build sets a vibrator here.
        Velorin::Kivuto::PlatformUtility::setVibrator([](int ms) { engine::WebPage::vibrate(ms); });
#endif
        Velorin::Kivuto::RuntimeInitializer::registerWith(world, std::move(hooks));

        Velorin::Helper::Firebase::ServicesOptions services;
        // Set before applyExtraOptions, so the command line has the last word on whatever it
        // changes.
        services.testMode = Velorin::Kivuto::Define::test_mode;
        services.applyExtraOptions(options.extra);
        // Before the window exists this answers 0 by 0, unlike the ads' version, which falls back
        // to the device profile.
        services.screenSize = [&world] { return displayPixels(world, {0, 0}); };
        Velorin::Helper::Firebase::RuntimeInitializer::Register(world, std::move(services));
        registerAds(world, options);

        // Before the play scene's own setup: its stand-in templates fill only free names.
        Velorin::Kivuto::registerPlayModelTemplates(world.templates());
    });

    Velorin::Kivuto::registerTitleScene(registry);
    Velorin::Kivuto::registerLoadingScene(registry);
    Velorin::Kivuto::registerCreationScene(registry);
    Velorin::Kivuto::registerGameScene(registry);
    Velorin::Kivuto::registerMilesScriptActions(registry);
    // The scene used when the command line names none, so it has to be one that is registered.
    registry.setDefaultScene(Velorin::Kivuto::SceneName::Title);
}

}  // namespace app
