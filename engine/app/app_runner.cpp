#include "engine/app/app_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/app/app_services.h"
#include "engine/app/frame_times.h"
#include "engine/app/input_script.h"
#include "engine/app/report_sink.h"
#include "engine/app/screenshot_taker.h"
#include "engine/app/script_player.h"
#include "engine/app/script_targets.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/input/input.h"
#include "engine/platform/desktop/frame_loop.h"
#include "engine/platform/desktop/process_clock.h"
#include "engine/platform/openal/openal_device.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_event_pump.h"
#else
#include "engine/platform/desktop/desktop_loop.h"
#include "engine/platform/desktop/event_pump.h"
#include "engine/platform/desktop/sdl_session.h"
#include "engine/platform/desktop/window_display.h"
#include "engine/platform/sdl/window.h"
#endif
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/world_picker.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1334;
constexpr int kDefaultHeight = 750;
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
// Far more steps than any script needs; a mistake such as /dev/zero is refused at once.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Why the report cannot be written as a file of that name, or empty.
std::string checkReportFile(const std::string& file) {
    const std::filesystem::path path(file);
    if (Files::isDirectory(path)) return file + " is a folder; name a file in it";
    if (!path.has_filename()) return file + " names no file";
    const std::filesystem::path dir = path.parent_path();
    if (!dir.empty() && !Files::isDirectory(dir)) return "the folder " + dir.string() + " does not exist";
    return {};
}
constexpr long long kStartupFrames = 20;
#ifdef __EMSCRIPTEN__
using PlatformEventPump = WebEventPump;
#else
using PlatformEventPump = EventPump;
#endif

}  // namespace

// Everything a run holds, in the order it is made. Members go in reverse: the world (and
// whatever GL objects its components hold) before the renderer and the window, while the
// context still exists.
struct AppRunner::Session {
    Session(AppOptions o, ParsedScript s)
        : options(std::move(o)),
          script(std::move(s)),
#ifndef __EMSCRIPTEN__
          sdl(!options.headless),
#endif
          audio(options.headless ? std::make_unique<NullAudioDevice>() : openDesktopAudioDevice()) {}
    ~Session() {
        // The picker goes before the event system that asks it.
        events.removeWorldRaycaster(&picker);
    }

    AppOptions options;
    ParsedScript script;
#ifdef __EMSCRIPTEN__
    WebCanvas* canvas = nullptr;  // the display
#else
    SdlSession sdl;
    Window window;
#endif
    std::unique_ptr<Display> display;
    Renderer renderer;
    Input input;
    EventSystem events{input};
    AudioSystem audio;
    std::optional<ReportSink> report;
    std::optional<AppServices> services;

    World world;
    // Made with the world and gone before it, as the tween runner requires.
    TweenManager tweens{world};
    // Pointers that miss the canvas pick 3D objects.
    WorldPicker picker{world};

    std::string scene;
    int fps = 60;
    PreferenceStore* prefs = nullptr;  // remembers the window size; none headless
    std::unique_ptr<ScreenshotTaker> shots;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<PlatformEventPump> pump;
    std::unique_ptr<ScriptTargets> targets;
    std::unique_ptr<ScriptPlayer> player;

    FrameTimes frameTimes;
    // Seconds since the process started when each part of start-up was done.
    nlohmann::ordered_json startup = nlohmann::ordered_json::object();
    static double nowMs() { return std::round(secondsSinceProcessStart() * 1e3) / 1e3; }
    void mark(const char* phase, double at = nowMs()) { startup[phase] = at; }
};

AppRunner::AppRunner(const AppRegistry& registry, AppIdentity identity)
    : registry_(registry), identity_(std::move(identity)) {}

AppRunner::~AppRunner() = default;

std::string AppRunner::versionText() const { return identity_.program + " " + identity_.version; }

int AppRunner::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto code = start(args, out, err)) return *code;
    if (session_->options.headless) {
        while (frame(0.0)) {
        }
    } else {
#ifdef __EMSCRIPTEN__
        // A page cannot loop: the browser calls start(), frame() and finish() (see web_loop.h).
        err << identity_.program << ": a page runs through start() and its animation frames\n";
        session_.reset();
        return 1;
#else
        runDesktopLoop([this](double now) { return frame(now); },
                       [this](double now) { return secondsUntilNextFrame(now); });
#endif
    }
    return finish();
}

std::optional<int> AppRunner::start(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    err_ = &err;
    const std::string& me = identity_.program;
    // --- command line and script ---------------------------------------------------
    ParsedOptions parsed = parseAppOptions(args, registry_.options());
    if (!parsed.error.empty()) {
        err << me << ": " << parsed.error << '\n';
        return 2;
    }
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
        Files::setDataDir(opt.dataDir);
        // Before any start-up work reads a setting from the default folder's store.
        PreferenceStore::reopenShared();
    }
    // A player's second window says at once that it will not save (headless runs find out
    // at their first write, if they make one).
    if (!opt.headless) Files::claimDataFolder();

    // The report is written at the end: a name it cannot take is found out now, not after
    // the run (and its folder is not made up).
    if (!opt.reportFile.empty())
        if (std::string why = checkReportFile(opt.reportFile); !why.empty()) {
            err << me << ": --report: " << why << '\n';
            return 2;
        }

    ParsedScript script;
    if (!opt.scriptFile.empty()) {
        std::string why;
        const auto text = Files::readText(opt.scriptFile, kMaxScriptBytes, &why);
        if (!text) {
            err << me << ": cannot read script " << opt.scriptFile << ": the file is " << why << '\n';
            return 2;
        }
        script = parseInputScript(*text, registry_.scriptActionNames());
        if (!script.error.empty()) {
            err << me << ": " << opt.scriptFile << ": " << script.error << '\n';
            return 2;
        }
    }

#ifndef __EMSCRIPTEN__
    if (!opt.headless && !SdlSession::displayAvailable()) {
        err << me << ": no display (DISPLAY and WAYLAND_DISPLAY are unset); to run without a window use"
                     " --headless, e.g. ./run.sh --headless --seconds 3 --screenshot 1:/tmp/" << me << ".png\n";
        return 1;
    }
    if (opt.headless) SdlSession::useHeadlessDrivers();
#endif

    const double reachedStart = secondsSinceProcessStart();
    session_ = std::make_unique<Session>(std::move(parsed.options), std::move(script));
    Session& s = *session_;
    const AppOptions& o = s.options;
    s.startup["start"] = std::round(reachedStart * 1e3) / 1e3;

    // --- world -----------------------------------------------------------------------
    World& world = s.world;
    s.fps = o.fps.value_or(world.time().targetFrameRate);
    world.time().targetFrameRate = s.fps;
    s.events.addWorldRaycaster(&s.picker);
    world.provide(&s.picker);
    world.install(&s.events);
    world.install(&s.audio);
    world.provide(&s.input);
    if (!o.reportFile.empty()) {
        s.report.emplace();
        world.provide(&*s.report);
    }
    for (const auto& [name, builder] : registry_.scenes()) world.registerScene(name, builder);
    for (const auto& setup : registry_.setups()) setup(world, o);
    s.mark("setup");
    s.scene = o.scene.empty() ? registry_.defaultScene() : o.scene;
    if (s.scene.empty() || !world.hasScene(s.scene)) {
        err << me << ": unknown scene '" << s.scene << "'; known scenes:";
        for (const auto& [name, builder] : registry_.scenes()) err << ' ' << name;
        err << '\n';
        session_.reset();
        return 2;
    }

    // --- window ----------------------------------------------------------------------
    // The window keeps the size it was last given, unless --screen names one. Headless
    // runs leave the store alone (it may not even be the user's data folder).
#ifndef __EMSCRIPTEN__
    // The canvas of a page fills it: no size of its own to remember.
    if (!o.headless && !o.screenWidth) s.prefs = &PreferenceStore::shared();
#endif
    int width = o.screenWidth.value_or(kDefaultWidth);
    int height = o.screenHeight.value_or(kDefaultHeight);
    if (s.prefs) {
        width = std::clamp(s.prefs->getInt(kWidthKey, width), 320, kMaxScreenSide);
        height = std::clamp(s.prefs->getInt(kHeightKey, height), 240, kMaxScreenSide);
        // A stored size is the user's file: held to the same area as --screen.
        if (static_cast<long long>(width) * height > kMaxScreenPixels) {
            width = kDefaultWidth;
            height = kDefaultHeight;
        }
    }
    bool haveGl = false;
    std::string windowError;
#ifdef __EMSCRIPTEN__
    {
        auto canvas = std::make_unique<WebCanvas>();
        haveGl = canvas->create();
        windowError = canvas->error();
        s.canvas = canvas.get();
        s.display = std::move(canvas);
    }
#else
    WindowOptions wopt;
    wopt.headless = o.headless;
    wopt.vsync = world.time().vSync;
    haveGl = s.window.create(identity_.title, width, height, wopt);
    windowError = s.window.error();
    if (haveGl) s.display = std::make_unique<WindowDisplay>(s.window);
#endif
    if (haveGl) {
        if (s.renderer.init()) {
            if (!identity_.fontAsset.empty()) {
                const std::string fontPath = Files::assetPath(identity_.fontAsset).string();
                if (auto font = Font::load(fontPath))
                    s.renderer.setFont(std::shared_ptr<Font>(std::move(font)));
                else
                    err << me << ": no font at " << fontPath << "; texts stay blank\n";
            }
            world.addSystem(&s.renderer);
            world.provide(&s.renderer);
        } else {
            err << me << ": renderer: " << s.renderer.error() << '\n';
        }
    } else if (o.headless) {
        // Logic still runs; only pictures are lost, and screenshots report that.
        err << me << ": no offscreen GL (" << windowError << "); running without pictures\n";
        s.display = std::make_unique<NullDisplay>(glm::ivec2(width, height));
    } else {
        err << me << ": cannot open a window: " << windowError << "; to run without a window use --headless\n";
        session_.reset();
        return 1;
    }

    s.mark("window");

    // --- loop --------------------------------------------------------------------------
    FrameLoopSettings settings;
    settings.simulatedClock = o.headless;
    settings.fixedFps = s.fps;
    settings.maxFrames = o.frames;
    settings.maxSeconds = o.seconds;
    s.shots = std::make_unique<ScreenshotTaker>(o.screenshots);
    const bool untilScriptEnds = o.headless && !o.frames && !o.seconds;
    if (untilScriptEnds) {
        // Run until the last screenshot is taken and the script has played out (one more
        // frame lets a final tap release); a script that waits for scenes may take as long
        // as its waits allow, and ends as soon as it is through.
        const double frameTime = 1.0 / s.fps;
        double end = s.shots->lastTime();
        if (!s.script.steps.empty())
            end = std::max(end, s.script.endTime() + s.script.waitAllowance() + frameTime);
        settings.maxSeconds = std::max(end, frameTime);
    }
    s.loop = std::make_unique<FrameLoop>(world, *s.display, settings);
#ifdef __EMSCRIPTEN__
    s.pump = std::make_unique<WebEventPump>(s.input, *s.loop, *s.canvas);
#else
    s.pump = std::make_unique<EventPump>(s.input, *s.loop, *s.display);
#endif
    s.loop->setInput(&s.input);
    s.loop->setEventSource(s.pump.get());

    std::map<std::string, ScriptPlayer::CustomAction> custom;
    for (const auto& [name, action] : registry_.scriptActions())
        custom[name] = [&world, fn = action](const nlohmann::json& step) { fn(world, step); };
    s.targets = std::make_unique<ScriptTargets>(world, *s.display);
    s.player = std::make_unique<ScriptPlayer>(s.script.steps, s.input, s.targets->resolver(), std::move(custom));
    s.player->sceneName = [&world] { return world.sceneName(); };
    s.player->screenshot = [&s](const std::string& file) { s.shots->takeNext(file); };
    s.loop->addBeforeFrame([&s](double) { s.renderer.setScreenSize(s.display->pixelSize()); });
    if (!s.script.steps.empty()) s.loop->addBeforeFrame([&s](double t) { s.player->advance(t); });
    if (!o.render) {
        // Only the frames a screenshot takes are drawn (the script has asked for its own by now).
        s.loop->addBeforeFrame([&s](double t) {
            const bool draw = s.shots->dueBy(t, s.loop->frameTime());
            s.renderer.setDrawing(draw);
            s.loop->setPresenting(draw);
        });
    }
    // Scripts take screenshots of their own too.
    s.loop->addAfterRender([&s](double t) { s.shots->afterRender(t, *s.display, s.loop->frameTime()); });
    if (untilScriptEnds && s.script.waits()) {
        const double lastShot = s.shots->lastTime();
        s.loop->addAfterRender([&s, lastShot](double t) {
            if (s.player->done() && s.shots->allTaken() && t >= lastShot) s.loop->requestStop();
        });
    }
    if (s.prefs)
        s.loop->setResizeHandler([&s](glm::ivec2 size) {
            s.prefs->setInt(kWidthKey, size.x);
            s.prefs->setInt(kHeightKey, size.y);
        });

    AppServices::Parts parts;
    parts.options = &s.options;
    parts.display = s.display.get();
    parts.requestQuit = [&s] { s.loop->requestStop(); };
    s.services.emplace(std::move(parts));
    world.provide(&*s.services);

    world.loadScene(s.scene);
    s.mark("scene");
    return std::nullopt;
}

bool AppRunner::frame(double realNowSeconds) {
    if (!session_) return false;
    Session& s = *session_;
    const long long before = s.loop->frames();
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuSeconds();
    const bool more = s.loop->frame(realNowSeconds);
    if (s.loop->frames() == before) return more;  // the run ended before a frame
    s.frameTimes.add(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count(),
                     threadCpuSeconds() - cpu0);
    // One reading, so the first frame's mark and its entry in the list agree.
    const double at = Session::nowMs();
    if (s.loop->frames() == 1) s.mark("first_frame", at);
    // The first frames, one by one: what a scene's first moments cost.
    if (s.loop->frames() <= kStartupFrames) s.startup["frames"].push_back(at);
    return more;
}

nlohmann::ordered_json AppRunner::status() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (!session_) return out;
    const Session& s = *session_;
    out["scene"] = s.world.sceneName();
    out["frames"] = s.loop->frames();
    out["touches"] = s.input.touchCount();
    out["startup_s"] = s.startup;
    return out;
}

std::optional<glm::vec2> AppRunner::locate(const std::string& nodePath) const {
    if (!session_ || nodePath.empty()) return std::nullopt;
    const Session& s = *session_;
    ScriptTarget target;
    target.nodePath = nodePath;
    const auto at = s.targets->place(target);
    if (!at) return std::nullopt;
    // Input's pixels (origin bottom-left) back to window units from the top-left.
    const glm::vec2 px = glm::max(glm::vec2(s.display->pixelSize()), glm::vec2(1.0f));
    const glm::vec2 win(s.display->windowSize());
    return glm::vec2(at->x, px.y - at->y) * (win / px);
}

std::vector<std::string> AppRunner::childNames(const std::string& nodePath) const {
    std::vector<std::string> names;
    if (!session_) return names;
    World& world = session_->world;
    Node* node = nodePath.empty() ? &world.sceneRoot() : nullptr;
    for (Node* root : {&world.sceneRoot(), &world.persistentRoot()})
        if (!node) node = root->find(nodePath);
    if (node)
        for (const auto& child : node->children()) names.push_back(child->name());
    return names;
}

double AppRunner::secondsUntilNextFrame(double realNowSeconds) const {
    return session_ ? session_->loop->secondsUntilNextFrame(realNowSeconds) : 0.0;
}

int AppRunner::finish() {
    if (!session_) return 1;
    Session& s = *session_;
    std::ostream& err = *err_;
    const std::string& me = identity_.program;
    if (s.prefs && s.prefs->dirty()) s.prefs->save();

    int status = 0;
    for (const auto& f : s.shots->failures()) {
        err << me << ": could not write screenshot " << f << '\n';
        status = 1;
    }
    if (!s.shots->allTaken()) {
        err << me << ": the run ended before every screenshot time\n";
        status = 1;
    }
    for (const auto& f : s.player->failures()) err << me << ": script: " << f << '\n';
    if (s.report) {
        nlohmann::ordered_json summary;
        summary["type"] = "summary";
        summary["scene"] = s.world.sceneName();
        summary["start_scene"] = s.scene;
        summary["frames"] = s.loop->frames();
        summary["seconds"] = s.loop->elapsed();
        summary["fps"] = s.fps;
        summary["headless"] = s.options.headless;
        const glm::ivec2 size = s.display->pixelSize();
        summary["screen"] = {size.x, size.y};
        summary["screenshots"] = s.shots->written();
        summary["script_failures"] = s.player->failures();
        summary["render"] = s.options.render ? "on" : "off";
        summary["frames_drawn"] = s.renderer.framesDrawn();
        // Main-thread processor time and wall time of a frame, in milliseconds.
        summary["frame_ms"] = s.frameTimes.summary();
        summary["startup_s"] = s.startup;
        if (!Files::writeTextAtomic(s.options.reportFile, s.report->text(summary))) {
            err << me << ": could not write report " << s.options.reportFile << '\n';
            status = 1;
        }
    }
    session_.reset();
    return status;
}

}  // namespace engine
