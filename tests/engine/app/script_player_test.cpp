#include <gtest/gtest.h>

#include "engine/app/input_script.h"
#include "engine/app/script_player.h"

using engine::ScriptPlayer;
using engine::Input;
using engine::Key;

namespace {
// Plays a script at 10 frames per second, the way the frame loop drives it.
struct Rig {
    Input input;
    std::vector<nlohmann::json> customCalls;
    std::unique_ptr<ScriptPlayer> player;
    int frame = 0;

    explicit Rig(const std::string& json) {
        auto parsed = engine::parseInputScript(json, {"flipPoint"});
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(parsed.error, "");
        // Canvas points map to pixels doubled; the node "Known" sits at (50, 60).
        auto resolve = [](const engine::ScriptTarget& t) -> std::optional<glm::vec2> {
            // Doubling makes a missed conversion visible: canvas [10, 20] must arrive as pixel
            // (20, 40).
            if (t.canvasPoint) return *t.canvasPoint * 2.0f;
            if (t.nodePath == "Known") return glm::vec2(50, 60);
            return std::nullopt;
        };
        // The callback captures this, so a Rig must stay where it was constructed.
        std::map<std::string, ScriptPlayer::CustomAction> custom{
            {"flipPoint", [this](const nlohmann::json& j) { customCalls.push_back(j); }}};
        player = std::make_unique<ScriptPlayer>(parsed.steps, input, resolve, custom);
    }
    void step() {
        // Counted up first, so the first step plays t = 0.1, not 0. Time is computed from the
        // frame number instead of being summed, which avoids piling up rounding errors. beginFrame
        // has to precede advance, so that the presses and releases played in this step are still
        // there for the checks that follow it.
        ++frame;
        input.beginFrame();
        player->advance(frame * 0.1);
    }
};
}  // namespace

TEST(ScriptPlayer, TapPressesThenReleasesNextFrame) {
    Rig rig(R"([{"t": 0.2, "action": "tap", "at": [10, 20]}, {"t": 0.4, "action": "tap", "at": "Known"}])");
    rig.step();
    EXPECT_FALSE(rig.input.primaryHeld());
    rig.step();  // t = 0.2
    EXPECT_TRUE(rig.input.primaryPressed());
    EXPECT_EQ(rig.input.primaryPosition(), glm::vec2(20, 40));
    rig.step();
    EXPECT_TRUE(rig.input.primaryReleased());
    EXPECT_FALSE(rig.input.primaryHeld());
    rig.step();  // t = 0.4, a node target
    EXPECT_TRUE(rig.input.primaryPressed());
    EXPECT_EQ(rig.input.primaryPosition(), glm::vec2(50, 60));
    rig.step();
    EXPECT_TRUE(rig.input.primaryReleased());
    // The script counts as done only now that the second tap has also been released, one frame
    // after its press.
    EXPECT_TRUE(rig.player->done());
    EXPECT_TRUE(rig.player->failures().empty());
}

TEST(ScriptPlayer, DragMovesEveryFrameAndEndsOnTarget) {
    Rig rig(R"([{"t": 0.1, "action": "drag", "from": [0, 0], "to": [100, 0], "seconds": 0.4, "touch": 1}])");
    rig.step();
    const engine::Pointer* finger = rig.input.pointer(1);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->pressed);
    std::vector<float> xs;
    // The drag lasts from 0.1 to 0.5 and covers 0 to 200 pixels. The frames at 0.2, 0.3, 0.4 and
    // 0.5 are 1/4, 2/4, 3/4 and 4/4 of the way, hence 50, 100, 150 and 200. The pointer is looked
    // up again after each step instead of being kept across frames.
    for (int i = 0; i < 4; ++i) {
        rig.step();
        finger = rig.input.pointer(1);
        ASSERT_NE(finger, nullptr);
        xs.push_back(finger->position.x);
    }
    EXPECT_NEAR(xs[0], 50, 1e-3);
    EXPECT_NEAR(xs[1], 100, 1e-3);
    EXPECT_NEAR(xs[2], 150, 1e-3);
    EXPECT_NEAR(xs[3], 200, 1e-3);  // canvas 100 doubled
    // The finger lifts in the same frame in which it reaches the target. Its pointer can still be
    // read in that frame, though it no longer counts as a touch.
    EXPECT_TRUE(finger->released);
    EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(ScriptPlayer, KeysHoldsWheelAndCustomActions) {
    Rig rig(R"([
        {"t": 0.1, "action": "key", "key": "Escape"},
        {"t": 0.1, "action": "hold", "key": "LeftShift", "seconds": 0.25},
        {"t": 0.2, "action": "key", "key": "G"},
        {"t": 0.2, "action": "wheel", "dy": -2},
        {"t": 0.3, "action": "flipPoint", "pin": 7}
    ])");
    rig.step();
    EXPECT_TRUE(rig.input.keyPressed(Key::Escape));
    EXPECT_TRUE(rig.input.keyHeld(Key::LeftShift));
    rig.step();
    EXPECT_TRUE(rig.input.keyReleased(Key::Escape));
    EXPECT_TRUE(rig.input.keyHeld(Key::LeftShift));  // Shift+G chord
    EXPECT_TRUE(rig.input.keyPressed(Key::G));
    EXPECT_EQ(rig.input.wheelDelta(), glm::vec2(0, -2));
    rig.step();
    // At t = 0.3 the hold has not yet reached its end at 0.35; the release comes with the first
    // frame past it, at 0.4.
    EXPECT_TRUE(rig.input.keyHeld(Key::LeftShift));
    ASSERT_EQ(rig.customCalls.size(), 1u);
    EXPECT_EQ(rig.customCalls[0].at("pin"), 7);
    rig.step();  // 0.4 >= 0.1 + 0.25
    EXPECT_TRUE(rig.input.keyReleased(Key::LeftShift));
    EXPECT_TRUE(rig.player->done());
}

TEST(ScriptPlayer, UnplaceableTargetIsReportedAndSkipped) {
    Rig rig(R"([{"t": 0.1, "action": "tap", "at": "Missing/Node"}, {"t": 0.2, "action": "tap", "at": [1, 1]}])");
    rig.step();
    EXPECT_FALSE(rig.input.primaryPressed());
    // The failure is recorded with the path that could not be found, and the script goes on: the
    // tap at 0.2 still plays.
    ASSERT_EQ(rig.player->failures().size(), 1u);
    EXPECT_NE(rig.player->failures()[0].find("Missing/Node"), std::string::npos);
    rig.step();
    EXPECT_TRUE(rig.input.primaryPressed());
}

TEST(ScriptPlayer, LateFrameStillPlaysEveryDueStepInOrder) {
    // A single long frame passes several steps: all run, press before release.
    Rig rig(R"([{"t": 0.01, "action": "press", "at": [5, 5]}, {"t": 0.02, "action": "release", "at": [6, 6]}])");
    // The first frame is at 0.1, past both 0.01 and 0.02. Unlike a tap, whose release waits for
    // the next frame, separate press and release steps may land in the same one.
    rig.step();
    EXPECT_TRUE(rig.input.primaryPressed());
    EXPECT_TRUE(rig.input.primaryReleased());
}

TEST(ScriptPlayer, WaitingForASceneStopsTheScriptClockAndLaterStepsKeepTheirDistance) {
    Rig rig(R"([{"t": 0.2, "action": "waitScene", "scene": "Game"},
                {"t": 0.4, "action": "screenshot", "file": "a.png"},
                {"t": 0.6, "action": "waitScene", "scene": "Title", "seconds": 0.5},
                {"t": 0.7, "action": "key", "key": "Escape"}])");
    std::string scene = "Loading";
    std::vector<std::pair<int, std::string>> shots;
    // Reads the local variable on each call, so assigning to scene below is enough to simulate a
    // scene change.
    rig.player->sceneName = [&] { return scene; };
    rig.player->screenshot = [&](const std::string& f) { shots.emplace_back(rig.frame, f); };
    for (int i = 0; i < 10; ++i) rig.step();  // t = 1.0: still waiting for "Game"
    EXPECT_TRUE(shots.empty());
    scene = "Game";
    // The wait was due at 0.2 and ends at 1.1, so later steps shift by 0.9: the screenshot moves
    // from 0.4 to 1.3 and the "Title" wait from 0.6 to 1.5.
    rig.step();  // t = 1.1: the wait is over here, so the screenshot is due 0.2 later
    rig.step();
    EXPECT_TRUE(shots.empty());
    rig.step();  // t = 1.3
    EXPECT_EQ(shots, (std::vector<std::pair<int, std::string>>{{13, "a.png"}}));
    // "Title" never comes: after its 0.5 s the script goes on, and says so.
    for (int i = 0; i < 6; ++i) rig.step();  // t = 1.9: due at 1.5, waited 0.4
    EXPECT_TRUE(rig.player->failures().empty());
    // Running out adds its 0.5 s to the shift, now 1.4, which moves the key from 0.7 to 2.1. That
    // is why Escape must not be pressed yet in this frame.
    rig.step();  // t = 2.0: the wait runs out
    EXPECT_FALSE(rig.input.keyPressed(Key::Escape));
    rig.step();  // t = 2.1: the key 0.1 after the wait, as in the file
    EXPECT_TRUE(rig.input.keyPressed(Key::Escape));
    ASSERT_EQ(rig.player->failures().size(), 1u);
    EXPECT_NE(rig.player->failures()[0].find("scene \"Title\" did not come"), std::string::npos);
}
