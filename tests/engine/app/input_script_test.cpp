/*
 * Checks how JSON text becomes a list of input steps. One test parses a valid script and inspects
 * the sorted steps and their defaults, another feeds in broken scripts and looks for the matching
 * message, and the last covers the key names that scripts may use. A parse reports trouble through
 * its error string, which is empty on success.
 */
#include <gtest/gtest.h>

#include "engine/app/input_script.h"

using engine::parseInputScript;
using engine::ScriptActionKind;

// The list is out of order on purpose: the key step at 2.0 comes first in the text but must end up
// at index 3, after the steps at 0.5, 1.0 and 1.0. The second argument names the custom actions to
// accept; without it flipPoint would be an unknown action.
TEST(InputScript, ParsesEveryActionInTimeOrder) {
    const auto s = parseInputScript(R"([
        {"t": 2.0, "action": "key", "key": "Escape"},
        {"t": 0.5, "action": "tap", "at": [667, 375]},
        {"t": 1.0, "action": "tap", "at": "Canvas/StartButton"},
        {"t": 1.0, "action": "drag", "from": [300, 400], "to": "Stage/Train", "touch": 2},
        {"t": 3.0, "action": "hold", "key": "LeftShift", "seconds": 1.5},
        {"t": 3.5, "action": "wheel", "dy": -1},
        {"t": 4.0, "action": "press", "at": [1, 2]},
        {"t": 4.5, "action": "release", "at": [1, 2]},
        {"t": 5, "action": "flipPoint", "pin": 12}
    ])", {"flipPoint"});
    ASSERT_EQ(s.error, "");
    // An assertion that stops the test, because the checks below index up to steps[8].
    ASSERT_EQ(s.steps.size(), 9u);
    EXPECT_EQ(s.steps[0].kind, ScriptActionKind::Tap);
    EXPECT_EQ(*s.steps[0].at.canvasPoint, glm::vec2(667, 375));
    EXPECT_EQ(s.steps[1].at.nodePath, "Canvas/StartButton");  // ties keep file order
    EXPECT_EQ(s.steps[2].kind, ScriptActionKind::Drag);
    EXPECT_EQ(s.steps[2].to.nodePath, "Stage/Train");
    EXPECT_EQ(s.steps[2].touch, 2);
    EXPECT_DOUBLE_EQ(s.steps[2].seconds, 0.25);  // default drag length
    EXPECT_EQ(s.steps[3].kind, ScriptActionKind::Key);
    EXPECT_EQ(s.steps[4].kind, ScriptActionKind::Hold);
    // The script gives only dy, so the horizontal part has to come out as 0.
    EXPECT_EQ(s.steps[5].wheel, glm::vec2(0, -1));
    EXPECT_EQ(s.steps[8].kind, ScriptActionKind::Custom);
    // Fields of a custom action are kept as JSON in args for whoever handles it.
    EXPECT_EQ(s.steps[8].args.at("pin"), 12);
    // The hold runs from 3.0 to 4.5, so the step at 5 is still what ends the script.
    EXPECT_DOUBLE_EQ(s.endTime(), 5.0);
}

TEST(InputScript, RejectsBadStepsWithTheirNumber) {
    struct Case {
        const char* json;
        const char* messagePart;
    };
    // Each entry pairs a script with a fragment of the expected message, so the rest of the
    // wording may change freely. Step numbers count from 1. In the numeric cases near the end,
    // 1e308 + 1e308 would overflow a double to infinity, and 1e39 is above the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"t": 1})", "must be a JSON list"},
        {R"([3])", "step 1: must be an object"},
        {R"([{"action": "tap", "at": [1, 2]}])", "step 1: needs \"t\""},
        {R"([{"t": "1", "action": "tap", "at": [1, 2]}])", "\"t\" must be a number"},
        {R"([{"t": -1, "action": "tap", "at": [1, 2]}])", "0 or more"},
        {R"([{"t": 1, "action": "tap", "at": [1, 2]}, {"t": 1, "action": "jump"}])", "step 2: unknown action \"jump\""},
        {R"([{"t": 1, "action": "tap"}])", "needs \"at\""},
        {R"([{"t": 1, "action": "tap", "at": [1]}])", "a point [x, y] or a node path"},
        {R"([{"t": 1, "action": "tap", "at": ""}])", "a point [x, y] or a node path"},
        {R"([{"t": 1, "action": "tap", "at": [1, 2], "touch": 11}])", "\"touch\""},
        {R"([{"t": 1, "action": "tap", "at": [1, 2], "touch": 1.5}])", "\"touch\""},
        {R"([{"t": 1, "action": "drag", "from": [1, 2]}])", "needs \"to\""},
        {R"([{"t": 1, "action": "key", "key": "Hyper"}])", "unknown key \"Hyper\""},
        {R"([{"t": 1, "action": "key"}])", "needs \"key\""},
        {R"([{"t": 1, "action": "hold", "key": "U"}])", "needs \"seconds\""},
        {R"([{"t": 1, "action": "wheel", "dy": "up"}])", "\"dy\" must be a number"},
        {R"([{"t": 1, "action": "flipPoint"}])", "unknown action \"flipPoint\""},  // not registered here
        {R"([{"t": 1, "action": "waitScene"}])", "needs \"scene\""},
        {R"([{"t": 1, "action": "waitScene", "scene": "Game", "seconds": 0}])", "more than 0"},
        {R"([{"t": 1, "action": "screenshot", "file": ""}])", "needs \"file\""},
        // Found by fuzzing: a run that never ends, and numbers no float holds.
        {R"([{"t": 1e308, "action": "hold", "key": "A", "seconds": 1e308}])", "\"t\" must lie within"},
        {R"([{"t": 1, "action": "hold", "key": "A", "seconds": 2e7}])", "\"seconds\" must lie within"},
        {R"([{"t": 1, "action": "tap", "at": [1e300, 0]}])", "a point within"},
        {R"([{"t": 1, "action": "wheel", "dy": -1e39}])", "\"dy\" must lie within"},
    };
    for (const auto& c : cases) {
        const auto s = parseInputScript(c.json);
        EXPECT_NE(s.error.find(c.messagePart), std::string::npos) << c.json << " -> '" << s.error << "'";
        // Rejection is all or nothing: in the "jump" case step 1 is valid, yet it must not be
        // returned either.
        EXPECT_TRUE(s.steps.empty()) << c.json;
    }
}

TEST(InputScript, KeyNames) {
    EXPECT_EQ(engine::keyFromName("Escape"), engine::Key::Escape);
    EXPECT_EQ(engine::keyFromName("U"), engine::Key::U);
    EXPECT_EQ(engine::keyFromName("Z"), engine::Key::Z);
    EXPECT_EQ(engine::keyFromName("7"), engine::Key::Num7);
    EXPECT_EQ(engine::keyFromName("F11"), engine::Key::F11);
    EXPECT_EQ(engine::keyFromName("F1"), engine::Key::F1);
    EXPECT_EQ(engine::keyFromName("Return"), engine::Key::Enter);
    // Names are case-sensitive and must match as a whole: "U" is a key but "u" is not, and "F1x"
    // must not pass as F1. F0 and F13 probe both sides of the function key range, and a bare
    // "Shift" does not say which side is meant.
    for (const char* bad : {"", "u", "F0", "F13", "F1x", "Shift"}) EXPECT_FALSE(engine::keyFromName(bad)) << bad;
}
