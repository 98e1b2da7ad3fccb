/*
 * Feeds command lines to the option parser and checks the options or the error that comes back. An
 * empty error means the line was accepted, so tests assert that before they read values. The cases
 * cover both spellings of a value, limits on either side, combinations that clash, and options a
 * game registers itself. Lines are written as one string and cut into arguments by a small helper.
 */
#include <gtest/gtest.h>

#include "engine/app/app_options.h"

using engine::parseAppOptions;

namespace {
// Cuts at spaces only and knows no quotes, so an argument containing a space, or an empty one,
// can't be written this way; such a case needs a list of arguments.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ' ') {
            // Several spaces in a row add no empty arguments.
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last word has no space after it, so it is added here.
    if (!cur.empty()) out.push_back(cur);
    return out;
}
}  // namespace

TEST(AppOptions, AcceptedCommandLines) {
    {
        auto p = parseAppOptions(split("--headless --frames 120 --fps 30 --scene Game --report /tmp/r.jsonl"));
        ASSERT_EQ(p.error, "");
        EXPECT_TRUE(p.options.headless);
        EXPECT_EQ(p.options.frames, 120);
        EXPECT_EQ(p.options.fps, 30);
        EXPECT_EQ(p.options.scene, "Game");
        EXPECT_EQ(p.options.reportFile, "/tmp/r.jsonl");
        // Unset rather than zero: the end was given in frames, and seconds stays an empty
        // optional.
        EXPECT_FALSE(p.options.seconds);
        EXPECT_TRUE(p.options.render);
    }
    EXPECT_FALSE(parseAppOptions(split("--headless --seconds 240 --render off")).options.render);
    EXPECT_TRUE(parseAppOptions(split("--headless --seconds 1 --render=on")).options.render);
    {
        // A value may follow as the next argument or after an equals sign, and the two forms mix
        // in one line. The screenshots keep the order of the command line, not of their times.
        auto p = parseAppOptions(split("--headless --seconds=2.5 --screenshot 1:a.png --screenshot=0.5:/tmp/b:c.PNG"));
        ASSERT_EQ(p.error, "");
        EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
        ASSERT_EQ(p.options.screenshots.size(), 2u);
        EXPECT_DOUBLE_EQ(p.options.screenshots[0].time, 1.0);
        EXPECT_EQ(p.options.screenshots[0].file, "a.png");
        EXPECT_DOUBLE_EQ(p.options.screenshots[1].time, 0.5);
        EXPECT_EQ(p.options.screenshots[1].file, "/tmp/b:c.PNG");  // split at the first colon only
    }
    {
        auto p = parseAppOptions(split("--lang ja --device tablet --screen 2048x1536 --density 2 --data-dir /tmp/d"));
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.options.lang, "ja");
        EXPECT_EQ(p.options.device, engine::DeviceKind::Tablet);
        EXPECT_EQ(p.options.screenWidth, 2048);
        EXPECT_EQ(p.options.screenHeight, 1536);
        EXPECT_FLOAT_EQ(*p.options.density, 2.0f);
        EXPECT_EQ(p.options.dataDir, "/tmp/d");
        // Without --headless no end is needed, so this line passes with neither frames nor
        // seconds.
        EXPECT_FALSE(p.options.headless);
    }
    {
        // Later values win; --help is honoured even beside what would be an error.
        auto p = parseAppOptions(split("--fps 30 --fps 60 --help --seconds 1 --frames 2"));
        ASSERT_EQ(p.error, "");
        EXPECT_TRUE(p.options.help);
        EXPECT_EQ(p.options.fps, 60);
    }
    EXPECT_EQ(parseAppOptions({}).error, "");
    EXPECT_EQ(parseAppOptions({"--headless", "--script", "s.json"}).error, "");  // the script sets the end
    // 7680 x 4320 is 33177600 pixels, exactly the most allowed.
    EXPECT_EQ(parseAppOptions({"--headless", "--frames", "1", "--screen", "7680x4320"}).error, "");
    // 8192 is the longest side allowed; 8193 is refused below.
    EXPECT_EQ(parseAppOptions({"--headless", "--frames", "1", "--screen", "8192x100"}).error, "");
}

TEST(AppOptions, RejectedCommandLinesSayWhy) {
    struct Case {
        const char* line;
        const char* messagePart;
    };
    // Each message part is only a piece of the full error, so wording around it may change. The
    // screen cases reach separate limits: 8193x100 fails on a side, while 8192x8192 has sides that
    // pass but 67108864 pixels in total.
    const Case cases[] = {
        {"--fullscreen", "unknown option '--fullscreen'"},
        {"game", "unexpected argument 'game'"},
        {"-h", "unexpected argument '-h'"},
        {"--fps", "--fps needs a value"},
        {"--fps --headless", "--fps needs a value"},
        {"--fps 0", "not a frame rate"},
        {"--fps 30x", "not a frame rate"},
        {"--fps 241", "not a frame rate"},
        {"--frames -3", "not a positive whole number"},
        {"--frames 1.5", "not a positive whole number"},
        {"--seconds 0", "not a positive number"},
        {"--seconds nan", "not a positive number"},
        {"--seconds inf", "not a positive number"},
        {"--seconds 1 --frames 2", "not both"},
        {"--screenshot out.png", "is not T:FILE.png"},
        {"--screenshot -1:out.png", "0 or more"},
        {"--screenshot 1:out.jpg", "must end in .png"},
        {"--screenshot x:out.png", "is not T:FILE.png"},
        {"--lang fr", "not ja or en"},
        {"--device watch", "not phone or tablet"},
        {"--screen 1334", "not WIDTHxHEIGHT"},
        {"--screen 0x750", "not WIDTHxHEIGHT"},
        {"--screen 1334x", "not WIDTHxHEIGHT"},
        {"--screen 99999x750", "not WIDTHxHEIGHT"},
        {"--screen 8193x100", "not WIDTHxHEIGHT"},
        {"--screen 16384x16384", "not WIDTHxHEIGHT"},
        {"--screen 8192x8192", "more than 33177600 pixels"},
        {"--density 0", "not a factor"},
        {"--headless=yes", "takes no value"},
        {"--headless", "needs an end"},
        {"--scene=", "needs a scene name"},
        {"--headless --seconds 1 --render none", "not on or off"},
        {"--render off", "needs --headless"},
    };
    for (const auto& c : cases) {
        auto p = parseAppOptions(split(c.line));
        // An accepted line fails here too, since its empty error contains none of the parts.
        EXPECT_NE(p.error.find(c.messagePart), std::string::npos) << c.line << " -> '" << p.error << "'";
    }
}

TEST(AppOptions, RegisteredOptionsLandInExtra) {
    // An entry holds the name, the placeholder for its value and the help text. An empty
    // placeholder makes it a switch without a value, which is stored as "true".
    const engine::ExtraOptions extra{{"stage", "ID", "stage to open"}, {"skip-title", "", "start in the creation scene"}};
    auto p = parseAppOptions(split("--stage stage3 --skip-title --frames 1"), extra);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.extra.at("stage"), "stage3");
    EXPECT_EQ(p.options.extra.at("skip-title"), "true");
    EXPECT_NE(parseAppOptions(split("--stage"), extra).error.find("needs a value"), std::string::npos);
    // The same option is unknown when it isn't registered in that call, so registration does not
    // outlast a parse.
    EXPECT_NE(parseAppOptions(split("--stage x"), {}).error.find("unknown option"), std::string::npos);

    const std::string help = engine::helpText(extra);
    // Registered options have to appear in the help beside the built-in ones, with their
    // placeholder and text.
    for (const char* s : {"--headless", "--screenshot T:FILE.png", "--stage ID", "stage to open", "--skip-title"})
        EXPECT_NE(help.find(s), std::string::npos) << s;
}

TEST(AppOptions, ARegisteredCheckRefusesAValueAsABadCommandLine) {
    // The check returns an empty string to accept a value, or the reason to refuse it. The parser
    // puts the option's name in front, giving "--stage: no stage 'stage99'".
    const engine::ExtraOptions extra{
        {"stage", "ID", "stage to open", [](const std::string& v) { return v == "stage1" ? "" : "no stage '" + v + "'"; }}};
    EXPECT_EQ(parseAppOptions(split("--stage stage1 --frames 1"), extra).error, "");
    EXPECT_EQ(parseAppOptions(split("--stage=stage99 --frames 1"), extra).error, "--stage: no stage 'stage99'");
}
