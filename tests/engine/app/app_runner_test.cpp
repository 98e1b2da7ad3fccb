/*
 * Runs the whole application host inside the test process and judges it by what it leaves behind:
 * exit code, output text, JSON report lines and screenshots. The fixture registers small scenes,
 * an option and a script action, and its run() starts a new runner for each command line with a
 * data folder of the test's own. Probes in the scenes write to the report through the world's
 * services. Most runs are headless, where the frame rate fixes simulated time and frame counts can
 * be checked exactly.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/app_runner.h"
#include "engine/app/app_services.h"
#include "demo_scene.h"
#include "engine/app/report_sink.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/render/renderer.h"
#include "engine/render/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/event_handlers.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "support/gl_keep_alive.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reports a line on its third frame and at quit, and a field of the summary.
struct Probe : engine::Component {
    int frames = 0;
    void update() override {
        // Counted before the comparison, so the line is written during the third update and
        // exactly once.
        if (++frames == 3)
            if (auto* r = world()->service<engine::ReportSink>()) r->write({{"probe", "third frame"}});
    }
    // Runs while the report still takes lines, so its line lands ahead of the summary, and the
    // added field becomes part of the summary itself.
    void onApplicationQuit() override {
        if (auto* r = world()->service<engine::ReportSink>()) {
            // Game code reads its own options and the renderer through the app's services.
            auto* services = world()->service<engine::AppServices>();
            // The option is present only if the command line gave it, hence the count() before
            // at() below.
            const auto& extra = services->options().extra;
            r->write({{"probe", "quit"},
                      {"frames", frames},
                      {"note", extra.count("note") ? extra.at("note") : ""},
                      {"renderer", world()->service<engine::Renderer>() != nullptr}});
            r->addToSummary("probe_frames", frames);
        }
    }
};

// A box in front of the camera that reports taps on it.
struct Tappable : engine::Component, engine::IPointerClickHandler {
    // The node's name tells the test which box the pointer hit.
    void onPointerClick(engine::PointerEventData&) override {
        if (auto* r = world()->service<engine::ReportSink>()) r->write({{"tapped", node()->name()}});
    }
};

void buildBoxes(engine::World&, engine::Node& root) {
    engine::Node* cam = root.addChild("Camera");
    cam->addComponent<engine::Camera>();
    cam->setPosition({0, 0, -10});
    // One box on each side of the camera's axis, far enough apart that a tap on one can't pass for
    // a tap on the other.
    for (float x : {-3.0f, 3.0f}) {
        engine::Node* box = root.addChild(x < 0 ? "West" : "East");
        box->setPosition({x, 1.5f, 0});
        box->addComponent<engine::BoxCollider>();
        box->addComponent<Tappable>();
    }
}

class AppRunnerTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test's runner; the tests then create and drop many runners in
    // the same process.
    static void SetUpTestSuite() {
        testsupport::keepGlDriverLoaded();
    }
    void SetUp() override {
        // Registered first, which makes it the default scene: runs without --scene open it, and
        // the help lists it as "Demo (default)".
        demo::registerDemoScene(registry_);
        registry_.addOption({"note", "TEXT", "a note the probe reports"});
        registry_.addScene("Boxes", buildBoxes);
        registry_.addScene("Probe", [](engine::World&, engine::Node& root) { root.addChild("P")->addComponent<Probe>(); });
        // Goes on to "Boxes" by itself after a second, as a loading scene does.
        registry_.addScene("Hop", [](engine::World& w, engine::Node&) {
            w.scheduler().delayedCall(1.0f, [&w] { w.loadScene("Boxes"); });
        });
        // Records the label with the frame count at that moment, such as "done@5", so a test can
        // tell which frame an action came before.
        registry_.registerScriptAction("mark", [this](engine::World& w, const nlohmann::json& step) {
            marks_.push_back(step.at("label").get<std::string>() + "@" + std::to_string(w.time().frameCount));
            // What the (null) audio device of the headless run was asked to play so far.
            auto& device = dynamic_cast<engine::NullAudioDevice&>(w.service<engine::AudioSystem>()->device());
            // Copies every request made so far, so a script with two marks would list the earlier
            // sounds twice.
            for (const auto& r : device.requests()) sounds_.push_back(r.clip);
        });
    }
    void TearDown() override {
        // The data folder is static state that outlives the runner. It is reset here, while tmp_
        // still exists, so the next test doesn't start with this one's folder.
        engine::Files::setDataDir({});
    }
    // The data folder goes on at the end, so the run reads and writes its preferences inside the
    // test's folder. Both streams are emptied first, so out_ and err_ hold the text of the latest
    // run only.
    int run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back((dir_ / "data").string());
        out_.str("");
        err_.str("");
        // The runner is a temporary and is gone when this returns, so the caller reads files that
        // nothing is still writing.
        return engine::AppRunner(registry_, {.fontAsset = "fonts/kivuto-gothic.ttf"}).run(args, out_, err_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Parses one JSON value per line and throws on a line that isn't one. A missing file gives an
    // empty list, on which back() must not be called, so tests assert the exit code first.
    std::vector<nlohmann::json> reportLines(const char* name) const {
        std::ifstream in(dir_ / name);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a run opens the file.
    void writeFile(const char* name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

    TempDir tmp_{"kivuto-app"};
    // A reference into tmp_, which therefore has to be declared before it.
    const fs::path& dir_ = tmp_.path();
    engine::AppRegistry registry_;
    std::vector<std::string> marks_;
    std::vector<std::string> sounds_;
    std::ostringstream out_, err_;
};

// Holds four bytes a pixel, rows from the top down, so y grows downwards as in the screenshots.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 at(int x, int y) const {
        // For a picture 1334 wide, at(20, 20) starts at byte (20 * 1334 + 20) * 4 = 106800.
        // Nothing checks the range, so a caller has to know the size.
        const auto* p = &rgba[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture loadPng(const std::string& file) {
    Picture pic;
    int n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and isn't used.
    unsigned char* data = stbi_load(file.c_str(), &pic.w, &pic.h, &n, 4);
    // If the file can't be read, rgba stays empty and at() must not be called.
    if (data) pic.rgba.assign(data, data + std::size_t(pic.w) * pic.h * 4);
    stbi_image_free(data);
    return pic;
}

}  // namespace

TEST_F(AppRunnerTest, HeadlessRunReportsWithTheSummaryLast) {
    ASSERT_EQ(run({"--headless", "--frames", "12", "--fps", "30", "--scene", "Probe", "--note", "hello", "--report",
                   path("run.jsonl")}),
              0)
        << err_.str();
    const auto lines = reportLines("run.jsonl");
    // The probe's two lines and the summary, with nothing else in between.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json({{"probe", "third frame"}}));
    EXPECT_EQ(lines[1]["probe"], "quit");  // written at quit, still before the summary
    EXPECT_EQ(lines[1]["note"], "hello");
    EXPECT_EQ(lines[1]["renderer"], true);
    const auto& summary = lines.back();
    EXPECT_EQ(summary["type"], "summary");
    EXPECT_EQ(summary["frames"], 12);
    EXPECT_EQ(summary["scene"], "Probe");
    // 12 frames at 30 a second make 0.4 s of simulated time, however long the run really took.
    EXPECT_DOUBLE_EQ(summary["seconds"].get<double>(), 0.4);
    EXPECT_EQ(summary["fps"], 30);
    EXPECT_EQ(summary["probe_frames"], 12);
    // The report is written under a .tmp name first; none may be left once the run is over.
    EXPECT_FALSE(fs::exists(path("run.jsonl.tmp")));
}

TEST_F(AppRunnerTest, HeadlessScreenshotsShowTheDemoScene) {
    ASSERT_EQ(run({"--headless", "--screenshot", "0.5:" + path("a.png"), "--screenshot", "1:" + path("b.png"),
                   "--report", path("run.jsonl")}),
              0)
        << err_.str();
    // Without --seconds or --frames the run lasts until the last screenshot.
    EXPECT_EQ(reportLines("run.jsonl").back()["frames"], 60);
    for (const char* name : {"a.png", "b.png"}) {
        const Picture pic = loadPng(path(name));
        ASSERT_EQ(pic.w, 1334) << name;
        ASSERT_EQ(pic.h, 750) << name;
        // Sky at the top, ground at the bottom corner: the scene was drawn, rows the right way up.
        const glm::ivec3 sky = pic.at(20, 20), ground = pic.at(20, 700);
        // The margins of 40 ask only which colour dominates, so small differences in shading
        // between drivers don't matter.
        EXPECT_GT(sky.b, sky.r + 40) << name;
        EXPECT_GT(ground.g, ground.r + 40) << name;
        EXPECT_GT(ground.g, ground.b + 40) << name;
    }
}

TEST_F(AppRunnerTest, ScriptedTapClicksTheDemoButton) {
    writeFile("tap.json", R"([
        {"t": 0.2, "action": "tap", "at": "Canvas/StartButton"},
        {"t": 0.5, "action": "tap", "at": "Canvas/Missing"},
        {"t": 0.6, "action": "mark", "label": "done"}
    ])");
    // The tap comes at 0.2 s, between the pictures at 0.1 s and 0.4 s, so one shows the button
    // before the click and the other after it.
    ASSERT_EQ(run({"--headless", "--fps", "10", "--script", path("tap.json"), "--report", path("run.jsonl"),
                   "--screenshot", "0.1:" + path("before.png"), "--screenshot", "0.4:" + path("after.png")}),
              0)
        << err_.str();
    // The button's corner, clear of its labels: orange before the click, green after.
    const glm::ivec3 before = loadPng(path("before.png")).at(530, 580);
    const glm::ivec3 after = loadPng(path("after.png")).at(530, 580);
    EXPECT_GT(before.r, before.g + 60) << before.r << "," << before.g << "," << before.b;
    EXPECT_GT(after.g, after.r + 60) << after.r << "," << after.g << "," << after.b;
    const auto lines = reportLines("run.jsonl");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "demo_start_pressed");
    const auto& summary = lines.back();
    EXPECT_EQ(summary["demo_clicks"], 1);
    // A tap on a node that doesn't exist is noted and the script goes on: the mark at 0.6 s still
    // runs and the exit code is 0.
    ASSERT_EQ(summary["script_failures"].size(), 1u);
    EXPECT_NE(summary["script_failures"][0].get<std::string>().find("Canvas/Missing"), std::string::npos);
    // Registered actions run before the frame that reaches their time (the sixth, at 10 fps).
    EXPECT_EQ(marks_, (std::vector<std::string>{"done@5"}));
    EXPECT_EQ(sounds_, (std::vector<std::string>{"DemoTone"}));  // the click was heard
    // The last step is at 0.6 s, which is 6 frames at 10 fps, and 6 + 1 = 7.
    EXPECT_EQ(summary["frames"], 7);  // the script's end plus one frame
}

// Long runs for their report cost only the simulation: frames are drawn only for the
// screenshots, and the run plays out as it does with every frame drawn.
TEST_F(AppRunnerTest, RenderOffDrawsOnlyTheFramesScreenshotsTake) {
    writeFile("tap.json", R"([{"t": 0.2, "action": "tap", "at": "Canvas/StartButton"}])");
    for (const char* render : {"on", "off"}) {
        SCOPED_TRACE(render);
        // File names carry the mode, so the second pass can't pass by reading pictures left from
        // the first.
        const std::string before = path((std::string(render) + "-before.png").c_str());
        const std::string after = path((std::string(render) + "-after.png").c_str());
        ASSERT_EQ(run({"--headless", "--render", render, "--fps", "10", "--seconds", "1", "--script", path("tap.json"),
                       "--report", path("run.jsonl"), "--screenshot", "0.1:" + before, "--screenshot", "0.4:" + after}),
                  0)
            << err_.str();
        const auto summary = reportLines("run.jsonl").back();
        EXPECT_EQ(summary["render"], render);
        EXPECT_EQ(summary["frames"], 10);
        // With drawing off, one frame is drawn for each of the two screenshots; all 10 are still
        // simulated.
        EXPECT_EQ(summary["frames_drawn"], std::string(render) == "on" ? 10 : 2);
        EXPECT_EQ(summary["demo_clicks"], 1);
        // The button, orange before the click and green after, as in a run that draws everything.
        const glm::ivec3 b = loadPng(before).at(530, 580), a = loadPng(after).at(530, 580);
        EXPECT_GT(b.r, b.g + 60);
        EXPECT_GT(a.g, a.r + 60);
    }
}

TEST_F(AppRunnerTest, SummaryTellsWhatFramesAndStartUpCost) {
    ASSERT_EQ(run({"--headless", "--frames", "20", "--report", path("run.jsonl")}), 0) << err_.str();
    const auto summary = reportLines("run.jsonl").back();
    for (const char* kind : {"wall", "cpu"}) {
        SCOPED_TRACE(kind);
        const auto& t = summary["frame_ms"][kind];
        const double p50 = t["p50"], p99 = t["p99"], max = t["max"];
        // Of the times only the sign and the order are checked, since their size depends on the
        // machine.
        EXPECT_GT(p50, 0.0);
        EXPECT_LE(p50, p99);
        EXPECT_LE(p99, max);
    }
    // The parts of start-up in order, each reached after the one before.
    double last = 0.0;
    for (const char* phase : {"start", "setup", "window", "scene", "first_frame"}) {
        ASSERT_TRUE(summary["startup_s"].contains(phase)) << phase;
        const double at = summary["startup_s"][phase];
        // Equal times are accepted, because two phases may fall within one step of the clock.
        EXPECT_GE(at, last) << phase;
        last = at;
    }
    EXPECT_GT(last, 0.0);
    // Holds one time for each frame of this 20-frame run, beginning with the first frame's.
    ASSERT_EQ(summary["startup_s"]["frames"].size(), 20u);
    EXPECT_DOUBLE_EQ(summary["startup_s"]["frames"][0].get<double>(), last) << "the first is the first frame";
}

TEST_F(AppRunnerTest, ScriptedTapOnAWorldNodeReachesIt) {
    writeFile("tap.json", R"([{"t": 0.1, "action": "tap", "at": "East"}, {"t": 0.3, "action": "tap", "at": "West"}])");
    ASSERT_EQ(run({"--headless", "--fps", "10", "--scene", "Boxes", "--script", path("tap.json"), "--report",
                   path("run.jsonl")}),
              0)
        << err_.str();
    const auto lines = reportLines("run.jsonl");
    // Two taps and the summary: each tap reached one box and no other.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["tapped"], "East");
    EXPECT_EQ(lines[1]["tapped"], "West");
}

TEST_F(AppRunnerTest, WindowOpensAtItsRememberedSizeUnlessTold) {
    {
        // The same folder that run() passes as --data-dir. The block ends before the run, so the
        // store is saved and closed when the runner reads it.
        engine::PreferenceStore prefs(dir_ / "data" / engine::PreferenceStore::kFileName);
        prefs.setInt("windowWidth", 800);
        prefs.setInt("windowHeight", 450);
        ASSERT_TRUE(prefs.save());
    }
    // A windowed run (on the offscreen driver here) on the real clock.
    ASSERT_EQ(run({"--frames", "2", "--report", path("w.jsonl")}), 0) << err_.str();
    EXPECT_EQ(reportLines("w.jsonl").back()["screen"], nlohmann::json({800, 450}));
    // A size on the command line wins over the remembered one.
    ASSERT_EQ(run({"--frames", "2", "--screen", "640x360", "--report", path("w.jsonl")}), 0) << err_.str();
    EXPECT_EQ(reportLines("w.jsonl").back()["screen"], nlohmann::json({640, 360}));
    ASSERT_EQ(run({"--headless", "--frames", "1", "--report", path("w.jsonl")}), 0) << err_.str();
    // A headless run ignores the remembered window size and keeps its default, so its pictures
    // don't depend on earlier windowed runs.
    EXPECT_EQ(reportLines("w.jsonl").back()["screen"], nlohmann::json({1334, 750}));
}

TEST_F(AppRunnerTest, BadInvocationsExitWithAReason) {
    writeFile("bad.json", R"([{"t": 1, "action": "fly"}])");
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* errorPart;
    };
    // Code 2 stands for a command line, script or path refused at the outset, and 1 for a run that
    // started but couldn't do all it was asked: three frames end long before a picture due at 5 s.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere"}, 2, "unknown scene 'Nowhere'; known scenes: Demo Boxes Probe"},
        {{"--headless", "--script", path("missing.json")}, 2, "cannot read script"},
        {{"--headless", "--script", path("bad.json")}, 2, "step 1: unknown action \"fly\""},
        {{"--headless", "--frames", "3", "--screenshot", "5:" + path("late.png")}, 1, "ended before every screenshot"},
        // These used to make up a folder, or write "<folder>.tmp" beside the folder named.
        {{"--headless", "--frames", "1", "--report", path("no/such/run.jsonl")}, 2, "/no/such does not exist"},
        {{"--headless", "--frames", "1", "--report", dir_.string()}, 2, "is a folder; name a file in it"},
        // These used to grow without end, or wait for a writer for ever.
        {{"--headless", "--script", "/dev/zero"}, 2, "cannot read script /dev/zero: the file is not a regular file"},
        {{"--headless", "--script", path("fifo")}, 2, "the file is not a regular file"},
    };
    // Only the name is in the table, so the pipe can be made here, before the loop. Nothing ever
    // writes to it, so a plain open for reading would block the test.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.args[0];
        EXPECT_NE(err_.str().find(c.errorPart), std::string::npos) << err_.str();
    }
    // A refused report path must leave nothing behind, neither a new folder nor a temporary file
    // beside the existing one.
    EXPECT_FALSE(fs::exists(path("no")));
    EXPECT_FALSE(fs::exists(dir_.string() + ".tmp"));
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out_.str().find("--screenshot T:FILE.png"), std::string::npos);
    EXPECT_NE(out_.str().find("--note TEXT"), std::string::npos);
    EXPECT_NE(out_.str().find("Scenes: Demo (default) Boxes Probe"), std::string::npos);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out_.str(), "kivuto 0.0.0\n");  // the identity handed in
}

TEST_F(AppRunnerTest, WithoutADisplayItSaysHowToRunHeadless) {
    // The environment belongs to the whole process, so the values are kept and put back for the
    // other tests. A variable that wasn't set is not in the map and stays unset.
    std::map<std::string, std::string> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* v = std::getenv(name)) saved[name] = v;
        unsetenv(name);
    }
    const int code = run({"--frames", "1"});
    // Restored before the checks, so a failing check can't leave the variables missing.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(code, 1);
    const std::string err = err_.str();
    EXPECT_NE(err.find("no display"), std::string::npos);
    EXPECT_NE(err.find("--headless"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);  // one line
}

TEST_F(AppRunnerTest, StartFrameFinishIsTheSameRunStepByStep) {
    // The way a platform that calls back once a frame drives the host.
    engine::AppRunner runner(registry_, {});
    // run() isn't used here, so the data folder has to be given by hand.
    const std::vector<std::string> args = {"--headless", "--frames", "5",        "--scene",
                                           "Probe",      "--report", path("r.jsonl"), "--data-dir",
                                           path("data")};
    // An empty result means the run has begun and wants frames; a value is the exit code of a run
    // already over.
    ASSERT_EQ(runner.start(args, out_, err_), std::nullopt) << err_.str();
    int frames = 0;
    while (runner.frame(0.0)) ++frames;
    // frame() returns true while more frames are to come. The fifth call does its work and returns
    // false, so the loop counts 4 while the report says 5.
    EXPECT_EQ(frames, 4);  // the fifth frame ends the run
    // Calling again after the end is allowed and adds no frame, as the count of 5 below confirms.
    EXPECT_FALSE(runner.frame(0.0));
    // Comes before the report is read, because finishing the run is what completes it.
    EXPECT_EQ(runner.finish(), 0);
    const auto lines = reportLines("r.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["frames"], 5);
    EXPECT_EQ(lines.back()["probe_frames"], 5);

    // A run that is over before it begins gives its code at once and no frames.
    engine::AppRunner help(registry_, {});
    // The value 0 is not the same as the empty result above: it says that the run is over and
    // succeeded.
    EXPECT_EQ(help.start({"--help"}, out_, err_), 0);
    EXPECT_FALSE(help.frame(0.0));
}

TEST_F(AppRunnerTest, AScriptWaitsForASceneAndTakesItsOwnScreenshotThere) {
    // The scene changes at 1 s, well within the 5 s the wait allows. The picture's 0.1 s counts on
    // from there, so the script is through at about 1.1 s, between the two bounds checked below.
    writeFile("walk.json", R"([{"t": 0.0, "action": "waitScene", "scene": "Boxes", "seconds": 5},
                               {"t": 0.1, "action": "screenshot", "file": ")" + path("boxes.png") + R"("}])");
    ASSERT_EQ(run({"--headless", "--scene", "Hop", "--script", path("walk.json"), "--report", path("r.jsonl")}), 0)
        << err_.str();
    const auto summary = reportLines("r.jsonl").back();
    EXPECT_EQ(summary["scene"], "Boxes");
    // A picture asked for by the script is listed in the summary without any --screenshot on the
    // command line.
    EXPECT_EQ(summary["screenshots"], nlohmann::json::array({path("boxes.png")}));
    EXPECT_TRUE(summary["script_failures"].empty());
    // It ends once the script is through, not after the whole allowance of its wait.
    EXPECT_LT(summary["seconds"].get<double>(), 1.3);
    EXPECT_GT(summary["seconds"].get<double>(), 1.05);
    EXPECT_TRUE(fs::exists(path("boxes.png")));
}
