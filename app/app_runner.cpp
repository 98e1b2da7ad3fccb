/*
 * Carries a whole run from command line to exit status. Options and script are checked first, then
 * the world is built from the registry's scenes and set-ups, then come the window, the frame loop
 * and the results. A failure that prevents the run returns at once, while one found after the loop
 * only sets the status, so the report is still attempted. The objects are locals of a single call
 * that point at one another, so their order of declaration fixes a teardown order that has to be
 * kept.
 */
#include "app/app_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/app_services.h"
#include "app/input_script.h"
#include "app/report_sink.h"
#include "app/screenshot_taker.h"
#include "app/script_player.h"
#include "app/script_targets.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/event_pump.h"
#include "engine/platform/desktop/frame_loop.h"
#include "engine/platform/desktop/window_display.h"
#include "engine/platform/openal/openal_device.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/world_picker.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

#ifndef KIVUTO_VERSION
#define KIVUTO_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Used when neither --screen nor a stored preference gives a size.
constexpr int kDefaultWidth = 1334;
constexpr int kDefaultHeight = 750;
// The resize handler writes under these keys and the next windowed run reads them, so a renamed
// key forgets the stored size.
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFontAsset = "fonts/kivuto-gothic.ttf";

// An empty variable counts as unset: DISPLAY="" does not make a display available.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

// SDL's own subsystems (events, gamepads) for the lifetime of a run; the window brings
// video. Reference-counted, so a run inside a process that uses SDL leaves it as it was.
struct SdlSession {
    // Holds only what really started. It stays 0 after a failed init, so the destructor never
    // gives back a reference that was not taken.
    Uint32 flags = 0;
    explicit SdlSession(bool gamepads) {
        const Uint32 want = SDL_INIT_EVENTS | (gamepads ? SDL_INIT_GAMECONTROLLER : 0);
        if (SDL_InitSubSystem(want) == 0) flags = want;
    }
    ~SdlSession() {
        if (flags) SDL_QuitSubSystem(flags);
    }
};

}  // namespace

// Only looks for a name and connects to nothing, so creating the window can still fail later and
// is handled there.
bool AppRunner::displayAvailable() {
    return env("DISPLAY") || env("WAYLAND_DISPLAY") || env("SDL_VIDEODRIVER");
}

std::string AppRunner::versionText() { return std::string("kivuto ") + KIVUTO_VERSION; }

int AppRunner::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // --- command line and script ---------------------------------------------------
    const ParsedOptions parsed = parseAppOptions(args, registry_.options());
    // Tested before help and version, so a bad option next to --help still ends with status 2.
    if (!parsed.error.empty()) {
        err << "kivuto: " << parsed.error << '\n';
        return 2;
    }
    // Refers into parsed, which lasts until run() returns; the set-ups and AppServices are given
    // this same object.
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        out << helpText(registry_.options()) << "\nScenes:";
        for (const auto& [name, builder] : registry_.scenes())
            out << ' ' << name << (name == registry_.defaultScene() ? " (default)" : "");
        out << '\n';
        return 0;
    }
    if (opt.version) {
        out << versionText() << '\n';
        return 0;
    }
    if (!opt.dataDir.empty()) {
        engine::Files::setDataDir(opt.dataDir);
        // Before any start-up work reads a setting from the default folder's store.
        engine::PreferenceStore::reopenShared();
    }

    ParsedScript script;
    if (!opt.scriptFile.empty()) {
        const auto text = engine::Files::readText(opt.scriptFile);
        if (!text) {
            err << "kivuto: cannot read script " << opt.scriptFile << '\n';
            return 2;
        }
        // The parser gets the registered action names so that it can know the game's own steps.
        // Script errors end the run before anything is opened.
        script = parseInputScript(*text, registry_.scriptActionNames());
        if (!script.error.empty()) {
            err << "kivuto: " << opt.scriptFile << ": " << script.error << '\n';
            return 2;
        }
    }

    if (!opt.headless && !displayAvailable()) {
        err << "kivuto: no display (DISPLAY and WAYLAND_DISPLAY are unset); to run without a window use"
               " --headless, e.g. ./run.sh --headless --seconds 3 --screenshot 1:/tmp/kivuto.png\n";
        return 1;
    }
    // The final 1 replaces a value already in the environment. Both variables have to be in place
    // before SDL's video and the audio device start, because the libraries read them then.
    if (opt.headless) {
        // No window and no sound card: SDL's offscreen driver (GL through Mesa) and
        // OpenAL Soft's null device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    // Declared before the world so that the world (and whatever GL objects its components
    // hold) goes first, while the context still exists.
    SdlSession sdl(!opt.headless);
    engine::Window window;
    // Filled once it is known whether a window opened. Declared after the window, so it is
    // destroyed before the window it wraps.
    std::unique_ptr<engine::Display> display;
    engine::Renderer renderer;
    engine::Input input;
    engine::EventSystem events(input);
    engine::AudioSystem audio(opt.headless ? std::make_unique<engine::NullAudioDevice>()
                                           : engine::openDesktopAudioDevice());

    // --- world -----------------------------------------------------------------------
    engine::World world;
    // Made with the world and gone before it, as the tween runner requires.
    engine::TweenManager tweens(world);
    // --fps wins over the world's own rate. The result is written back so that game code and the
    // frame loop work with the same number.
    const int fps = opt.fps.value_or(world.time().targetFrameRate);
    world.time().targetFrameRate = fps;
    // Pointers that miss the canvas pick 3D objects. The picker is unhooked before it goes,
    // whichever way run() returns.
    engine::WorldPicker picker(world);
    events.addWorldRaycaster(&picker);
    // Locals are destroyed in reverse order, so this one, declared after picker, unhooks it while
    // both picker and events still exist.
    struct Unhook {
        engine::EventSystem& events;
        engine::WorldPicker& picker;
        ~Unhook() { events.removeWorldRaycaster(&picker); }
    } unhook{events, picker};
    // The world is handed plain addresses; events, audio and input are declared above it and
    // therefore outlive it.
    world.install(&events);
    world.install(&audio);
    world.provide(&input);
    ReportSink* report = nullptr;
    // Sits on the persistent root so that it survives scene changes; its text is read after the
    // loop has ended.
    if (!opt.reportFile.empty()) {
        engine::Node* holder = world.persistentRoot().addChild("Report");
        report = holder->addComponent<ReportSink>();
    }
    for (const auto& [name, builder] : registry_.scenes()) world.registerScene(name, builder);
    // Set-ups run before the scene name is checked, so a scene they register can be chosen too. No
    // window exists yet, so a set-up that needs its size has to wait for a later hook.
    for (const auto& setup : registry_.setups()) setup(world, opt);
    const std::string scene = opt.scene.empty() ? registry_.defaultScene() : opt.scene;
    if (scene.empty() || !world.hasScene(scene)) {
        err << "kivuto: unknown scene '" << scene << "'; known scenes:";
        for (const auto& [name, builder] : registry_.scenes()) err << ' ' << name;
        err << '\n';
        return 2;
    }

    // --- window ----------------------------------------------------------------------
    // The window keeps the size it was last given, unless --screen names one.
    const bool rememberSize = !opt.headless && !opt.screenWidth;
    // Headless runs leave the store alone (it may not even be the user's data folder).
    engine::PreferenceStore* prefs = rememberSize ? &engine::PreferenceStore::shared() : nullptr;
    int width = opt.screenWidth.value_or(kDefaultWidth);
    int height = opt.screenHeight.value_or(kDefaultHeight);
    if (rememberSize) {
        // Stored sizes are forced into range: a width of 100 becomes 320 and one of 20000 becomes
        // 16384.
        width = std::clamp(prefs->getInt(kWidthKey, width), 320, 16384);
        height = std::clamp(prefs->getInt(kHeightKey, height), 240, 16384);
    }
    engine::WindowOptions wopt;
    wopt.headless = opt.headless;
    // Read after the set-ups, so a change they make to vSync still reaches the window.
    wopt.vsync = world.time().vSync;
    if (window.create("Kivuto", width, height, wopt)) {
        display = std::make_unique<engine::WindowDisplay>(window);
        // A renderer that fails to start does not end the run: it is not added to the world, and
        // AppServices offers a null renderer.
        if (renderer.init()) {
            if (auto font = engine::Font::load(engine::Files::assetPath(kFontAsset).string()))
                renderer.setFont(std::shared_ptr<engine::Font>(std::move(font)));
            else
                err << "kivuto: no font at " << engine::Files::assetPath(kFontAsset).string() << "; texts stay blank\n";
            world.addSystem(&renderer);
        } else {
            err << "kivuto: renderer: " << renderer.error() << '\n';
        }
    } else if (opt.headless) {
        // Logic still runs; only pictures are lost, and screenshots report that.
        err << "kivuto: no offscreen GL (" << window.error() << "); running without pictures\n";
        // Carries the requested size, 1334 by 750 by default, so script targets and the report
        // still have a screen to work with.
        display = std::make_unique<engine::NullDisplay>(glm::ivec2(width, height));
    } else {
        err << "kivuto: cannot open a window: " << window.error()
            << "; to run without a window use --headless\n";
        return 1;
    }

    // --- loop --------------------------------------------------------------------------
    engine::FrameLoopSettings settings;
    settings.simulatedClock = opt.headless;
    settings.fixedFps = fps;
    settings.maxFrames = opt.frames;
    settings.maxSeconds = opt.seconds;
    ScreenshotTaker shots(opt.screenshots);
    if (opt.headless && !opt.frames && !opt.seconds) {
        // Run until the last screenshot is taken and the script has played out (one more
        // frame lets a final tap release).
        const double frameTime = 1.0 / fps;
        // With the last screenshot at 2 s, a script ending at 3 s and 60 fps, the run lasts 3 +
        // 1/60 s. If end comes out as 0, the limit is still one frame time.
        double end = shots.lastTime();
        if (!script.steps.empty()) end = std::max(end, script.endTime() + frameTime);
        settings.maxSeconds = std::max(end, frameTime);
    }
    engine::FrameLoop loop(world, *display, settings);
    engine::EventPump pump(input, loop, *display);
    loop.setInput(&input);
    loop.setEventSource(&pump);

    std::map<std::string, ScriptPlayer::CustomAction> custom;
    // The action is copied into the closure, while the world is held by reference and outlives the
    // player.
    for (const auto& [name, action] : registry_.scriptActions())
        custom[name] = [&world, fn = action](const nlohmann::json& step) { fn(world, step); };
    const ScriptTargets targets(world, *display);
    ScriptPlayer player(script.steps, input, targets.resolver(), std::move(custom));
    // Done before every frame, so a resized window is drawn at its new size. These hooks capture
    // locals by reference, which holds because frames run only inside this call.
    loop.addBeforeFrame([&](double) { renderer.setScreenSize(display->pixelSize()); });
    if (!script.steps.empty()) loop.addBeforeFrame([&](double t) { player.advance(t); });
    if (!opt.screenshots.empty())
        loop.addAfterRender([&](double t) { shots.afterRender(t, *display, loop.frameTime()); });
    // Not set when --screen names a size, so a one-off size does not replace the remembered one.
    // The handler only changes the values in the store; the save happens once, after the loop.
    if (rememberSize)
        loop.setResizeHandler([&](glm::ivec2 s) {
            prefs->setInt(kWidthKey, s.x);
            prefs->setInt(kHeightKey, s.y);
        });

    AppServices::Parts parts;
    parts.options = &opt;
    parts.renderer = renderer.ready() ? &renderer : nullptr;
    parts.audio = &audio;
    parts.events = &events;
    parts.input = &input;
    parts.display = display.get();
    parts.requestQuit = [&loop] { loop.requestStop(); };
    // Has to come after the window, whose display it hands out, and before loadScene, so that the
    // first scene can find it.
    world.persistentRoot().addChild("App")->addComponent<AppServices>(parts);

    world.loadScene(scene);
    // The time passed is 0.0 on each call because headless runs use the simulated clock. The loop
    // ends when frame() returns false.
    if (opt.headless) {
        while (loop.frame(0.0)) {
        }
    } else {
        engine::runDesktopLoop(loop);
    }
    if (prefs && prefs->dirty()) prefs->save();

    // --- results -----------------------------------------------------------------------
    int status = 0;
    for (const auto& f : shots.failures()) {
        err << "kivuto: could not write screenshot " << f << '\n';
        status = 1;
    }
    // For example, --seconds 1 with a screenshot due at 3 s ends here with status 1.
    if (!shots.allTaken()) {
        err << "kivuto: the run ended before every screenshot time\n";
        status = 1;
    }
    // Script failures are printed and put in the report but leave the status alone; a caller that
    // must notice them reads script_failures.
    for (const auto& f : player.failures()) err << "kivuto: script: " << f << '\n';
    if (report) {
        // The ordered type keeps the keys in the order they are assigned here.
        nlohmann::ordered_json summary;
        summary["type"] = "summary";
        // The scene current at the end, which may differ from start_scene.
        summary["scene"] = world.sceneName();
        summary["start_scene"] = scene;
        summary["frames"] = loop.frames();
        summary["seconds"] = loop.elapsed();
        summary["fps"] = fps;
        summary["headless"] = opt.headless;
        const glm::ivec2 size = display->pixelSize();
        summary["screen"] = {size.x, size.y};
        summary["screenshots"] = shots.written();
        summary["script_failures"] = player.failures();
        if (!engine::Files::writeTextAtomic(opt.reportFile, report->text(summary))) {
            err << "kivuto: could not write report " << opt.reportFile << '\n';
            status = 1;
        }
    }
    return status;
}

}  // namespace app
