/*
 * Drives the analytics utility with a recording client, a hand-set clock and screen size, and a
 * preference store on disk, then checks the recorder that writes events to a file of JSON lines.
 * The fixture shares its clock, screen and store with the utility, so a test can move time or seed
 * a stored counter and then compare the stored text with the properties sent. Play time depends on
 * the order of pause, resume and quit, because time spent paused must not count. The recorder
 * tests work without the fixture and reopen the file to see what outlasts a run.
 */
#include "services/firebase_analytics_utility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "services/analytics_recorder.h"
#include "support/temp_dir.h"

using namespace Velorin::Helper::Firebase;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

namespace {

// Flattens an event into one string, with each parameter appended as " key=value", so that a whole
// sequence can be compared at once. Properties keep only the last value set under a name.
struct Recorded : AnalyticsService {
    std::vector<std::string> events;
    std::map<std::string, std::string> properties;
    void logEvent(const std::string& name) override { events.push_back(name); }
    void logEvent(const std::string& name, const AnalyticsParameters& p) override {
        std::string e = name;
        for (const auto& [k, v] : p) e += " " + k + "=" + v;
        events.push_back(e);
    }
    void setUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
};

// 2026-12-22 23:27:12 UTC
const Clock::time_point kStart = Clock::time_point(std::chrono::seconds(1797982032));

// dir comes before prefs because the store's path is built from it. The utility holds a pointer to
// prefs and callbacks that capture this, so the fixture must stay in place for as long as the
// world lives.
struct Fixture {
    TempDir dir;
    engine::PreferenceStore prefs{dir / "prefs.json"};
    Clock::time_point now = kStart;
    std::pair<int, int> screen{2560, 1600};
    engine::World world;
    Recorded* rec = nullptr;
    FirebaseAnalyticsUtility* a = nullptr;

    Fixture() { a = make("FirebaseAnalyticsUtility"); }
    // The client is handed over to the component, and rec keeps a borrowed pointer to it. Each
    // call points rec at the newest client, while a stays with the utility made by the
    // constructor.
    FirebaseAnalyticsUtility* make(const std::string& name) {
        FirebaseAnalyticsUtility::Environment env;
        auto r = std::make_unique<Recorded>();
        rec = r.get();
        env.client = std::move(r);
        env.prefs = &prefs;
        env.appVersion = "1.4.0";
        // The screen and the clock are read through the fixture at each call, so changing screen
        // or now takes effect without building a new utility.
        env.screenSize = [this] { return screen; };
        env.utcNow = [this] { return now; };
        return world.persistentRoot().addChild(name)->addComponent<FirebaseAnalyticsUtility>(std::move(env));
    }
    // "<absent>" tells a key that was never written from one that holds empty text.
    std::string stored(std::string_view key) const { return prefs.getString(key, "<absent>"); }
    // Opens the file a second time, so the value is found only if it was really saved and not just
    // held in memory by prefs.
    std::string storedOnDisk(std::string_view key) const {
        engine::PreferenceStore reread(dir / "prefs.json");
        return reread.getString(key, "<absent>");
    }
};

}  // namespace

TEST(FirebaseAnalyticsUtility, EventsCarryTheirNamesAndParameters) {
    Fixture fx;
    fx.a->LogEventCreateTrain();
    fx.a->LogEventDispTitle();
    fx.a->LogEventDispGame("stage4");
    fx.a->LogEventReviewRequestYes();
    fx.a->LogEventReviewRequestLater();
    fx.a->LogEventATTDialogCallback(3);
    // 7 is outside the known statuses and is reported as notDetermined, while 3 has a name of its
    // own.
    fx.a->LogEventATTDialogCallback(7);
    EXPECT_EQ(fx.rec->events, (std::vector<std::string>{"create_train", "disp_title", "disp_game stage_type=stage4",
                                                        "review_request_yes", "review_request_later",
                                                        "ATTDialogCallback att_status=authorized",
                                                        "ATTDialogCallback att_status=notDetermined"}));
}

TEST(FirebaseAnalyticsUtility, StatusStrings) {
    // Only 0 to 3 and -1 have their own meaning. The neighbours on both sides, 4 and -2, fall back
    // to notDetermined and not to undefined.
    const std::pair<int, const char*> cases[] = {{-1, "undefined"},  {0, "notDetermined"}, {1, "restricted"},
                                                 {2, "denied"},      {3, "authorized"},    {4, "notDetermined"},
                                                 {-2, "notDetermined"}};
    for (auto [status, text] : cases) EXPECT_EQ(FirebaseAnalyticsUtility::GetStatusString(status), text) << status;
}

TEST(FirebaseAnalyticsUtility, PropertyValues) {
    Fixture fx;
    fx.a->SetUserPropertyAppVersion();
    fx.a->SetUserPropertyAspectRatio();
    fx.a->SetUserPropertyReviewRequestLater();
    fx.a->SetUserPropertyHqOn(false);
    fx.a->SetUserPropertyAvailableTrainCount(16);
    fx.a->SetUserPropertyCreatedTrainCount(0);
    fx.a->SetUserPropertyATTStatus(2);
    fx.a->SetUserPropertyIOSVersion(14.5f);
    // The whole map is compared, so a property sent under an unexpected name fails as well. 2560 /
    // 1600 gives 1.6, and floats are written without padding zeros.
    EXPECT_EQ(fx.rec->properties, (std::map<std::string, std::string>{
                                      {"app_version", "1.4.0"},
                                      {"aspect_ratio", "1.6"},
                                      {"review_request", "later"},
                                      {"hq_on", "false"},
                                      {"available_train_count", "16"},
                                      {"created_train_count", "0"},
                                      {"current_att_status", "denied"},
                                      {"ios_version", "14.5"},
                                  }));
    fx.a->SetUserPropertyReviewRequestNever();
    EXPECT_EQ(fx.rec->properties["review_request"], "never");
    fx.a->SetUserPropertyReviewRequestYes();
    EXPECT_EQ(fx.rec->properties["review_request"], "yes");
    fx.a->SetUserPropertyHqOn(true);
    EXPECT_EQ(fx.rec->properties["hq_on"], "true");

    fx.screen = {1920, 1080};
    fx.a->SetUserPropertyAspectRatio();
    // 1920 / 1080 carries the digits of a single-precision float; computing it as a double would
    // print a longer text.
    EXPECT_EQ(fx.rec->properties["aspect_ratio"], "1.7777778");
    fx.screen = {1920, 0};
    // The earlier ratio is erased first, so that a count of 0 proves nothing was sent for the zero
    // height.
    fx.rec->properties.erase("aspect_ratio");
    fx.a->SetUserPropertyAspectRatio();
    EXPECT_EQ(fx.rec->properties.count("aspect_ratio"), 0u) << "no ratio for a zero height";
}

TEST(FirebaseAnalyticsUtility, FirstBootIsStoredAsUtcTicksWithFlagAndDaysCountFromIt) {
    Fixture fx;
    fx.a->SetUserPropertySinceFirstBoot();
    // 639,335,788,320,000,000 ticks for 2026-12-22 23:27:12, plus 2^62.
    const std::int64_t ticks = 621355968000000000LL + 1797982032LL * 10000000LL;
    // The time is stored as decimal text: ten million ticks per second on top of the count at the
    // Unix epoch, with bit 62 set as the flag. For kStart that is 639335788320000000 +
    // 4611686018427387904 = 5251021806747387904.
    const std::string expected = std::to_string(ticks + (std::int64_t{1} << 62));
    EXPECT_EQ(fx.storedOnDisk("prefKeyFirstBootDateTimeUTCStr"), expected) << "saved at once";
    EXPECT_EQ(fx.rec->properties["since_first_boot_days"], "0");
    EXPECT_EQ(fx.rec->properties["since_first_boot_minutes"], "0");

    fx.now += 49h + 59min + 59s;  // two days, 2999 minutes and a bit
    // The capture starts after the first call, so it holds the lines of the second call alone.
    engine::LogCapture log;
    fx.a->SetUserPropertySinceFirstBoot();
    EXPECT_EQ(fx.stored("prefKeyFirstBootDateTimeUTCStr"), expected) << "the first boot stays";
    // Both values are cut, not rounded: 49 h 59 min 59 s is 1 h 59 min 59 s past two days, and 49
    // * 60 + 59 = 2999 minutes with 59 seconds dropped.
    EXPECT_EQ(fx.rec->properties["since_first_boot_days"], "2");
    EXPECT_EQ(fx.rec->properties["since_first_boot_minutes"], "2999");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"since_first_boot_days:2", "since_first_boot_minutes:2999"}));
}

TEST(FirebaseAnalyticsUtility, ForegroundTimeAccounting) {
    Fixture fx;
    // The counter is seeded after the utility exists, and the saving at the pause still adds to
    // it: 3500 + 125 = 3625 seconds, which is 60 whole minutes.
    fx.prefs.setString("prefKeyPlayTimeSeconds", "3500");
    fx.now += 125s;
    fx.world.pause(true);
    EXPECT_EQ(fx.storedOnDisk("prefKeyPlayTimeSeconds"), "3625") << "grows by 125 and is saved at once";
    EXPECT_EQ(fx.rec->properties["play_time_minutes"], "60");

    // Background time is not counted: neither the pause nor a quit while paused adds it.
    fx.now += 600s;
    fx.world.quit();
    EXPECT_EQ(fx.stored("prefKeyPlayTimeSeconds"), "3625");

    // Resuming starts a new stretch, so the 600 seconds spent in the background stay out of the
    // total.
    fx.world.pause(false);
    fx.now += 30500ms;
    fx.world.pause(true);
    // 30.5 seconds add 30 to the stored 3625; the half second is carried over to the next save.
    EXPECT_EQ(fx.stored("prefKeyPlayTimeSeconds"), "3655");
    fx.world.pause(false);
    fx.now += 29500ms;
    fx.a->SavePlayTimeSeconds();
    fx.now += 500ms;
    fx.world.quit();  // the half seconds left over by earlier saves are not lost
    // 30.5 + 29.5 + 0.5 makes 60.5 seconds, so 3625 grows to 3685. Cutting each stretch on its own
    // would add only 30 + 29 + 0 and end at 3684.
    EXPECT_EQ(fx.stored("prefKeyPlayTimeSeconds"), "3685");
    EXPECT_EQ(fx.rec->properties["play_time_minutes"], "61");
}

TEST(FirebaseAnalyticsUtility, GamePlayTimeAddsWholeSeconds) {
    Fixture fx;
    engine::LogCapture log;
    fx.a->SetUserPropertyGamePlayTime(59.9f);
    // 59.9 is cut to 59, so the total stays under a minute; rounding would already have reported
    // 1.
    EXPECT_EQ(fx.storedOnDisk("prefKeyGamePlayTimeSeconds"), "59");
    EXPECT_EQ(fx.rec->properties["game_play_time_minutes"], "0");
    fx.a->SetUserPropertyGamePlayTime(61.0f);
    // The second game adds to the stored total: 59 + 61 = 120 seconds, exactly 2 minutes.
    EXPECT_EQ(fx.stored("prefKeyGamePlayTimeSeconds"), "120");
    EXPECT_EQ(fx.rec->properties["game_play_time_minutes"], "2");
    EXPECT_TRUE(log.contains("game_play_time_secs:120"));
    EXPECT_TRUE(log.contains("game_play_time_minutes:2"));
    // A negative, NaN or infinite duration must leave the total alone. Converting NaN or infinity
    // to an integer is undefined in C++, so such input has to be turned away before the
    // conversion.
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        fx.a->SetUserPropertyGamePlayTime(bad);
    EXPECT_EQ(fx.stored("prefKeyGamePlayTimeSeconds"), "120");
}

TEST(FirebaseAnalyticsUtility, StoredCounterThatIsNotANumberCountsFromZero) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Covers text with trailing letters, plain words, a negative count, and 2^62 - 1, which is a
    // valid number but one short of the flag that a stored first boot carries.
    for (const Case& tc : {Case{"prefKeyPlayTimeSeconds", "12abc"}, Case{"prefKeyGamePlayTimeSeconds", "lots"},
                           Case{"prefKeyFirstBootDateTimeUTCStr", "yesterday"},
                           Case{"prefKeyPlayTimeSeconds", "-600"},
                           Case{"prefKeyFirstBootDateTimeUTCStr", "4611686018427387903"}}) {
        SCOPED_TRACE(std::string(tc.key) + "=" + tc.text);
        Fixture fx;
        fx.prefs.setString(tc.key, tc.text);
        engine::LogCapture log;
        // 61 seconds make the restart from zero visible: using the 12 of "12abc" would give 73,
        // and using -600 would give -539.
        fx.now += 61s;
        fx.a->SavePlayTimeSeconds();
        fx.a->SetUserPropertyGamePlayTime(5.0f);
        fx.a->SetUserPropertySinceFirstBoot();
        EXPECT_FALSE(log.lines().empty());
        const std::string key = tc.key;
        if (key == "prefKeyPlayTimeSeconds") {
            EXPECT_EQ(fx.stored(tc.key), "61");
        } else if (key == "prefKeyGamePlayTimeSeconds") {
            EXPECT_EQ(fx.stored(tc.key), "5");
        } else {
            // An unreadable first boot is replaced by the current time, so the day count begins
            // again at 0.
            EXPECT_EQ(fx.stored(tc.key), std::to_string(FirebaseAnalyticsUtility::ToBinaryUtc(fx.now)));
            EXPECT_EQ(fx.rec->properties["since_first_boot_days"], "0");
        }
    }
}

TEST(FirebaseAnalyticsUtility, SecondCopyDestroysItself) {
    Fixture fx;
    auto* first = fx.a;
    fx.make("Copy");
    // The frame gives the copy's node the chance to go away; the node is looked up only
    // afterwards. The first utility must still be the instance.
    fx.world.frame(1 / 60.f);
    EXPECT_EQ(fx.world.persistentRoot().find("Copy"), nullptr);
    EXPECT_EQ(FirebaseAnalyticsUtility::Instance(), first);
}

TEST(AnalyticsRecorder, KeepsEventsAndPropertiesAsJsonLinesAcrossRuns) {
    TempDir dir;
    const auto file = dir / "Analytics.jsonl";
    auto clock = [] { return kStart; };
    {
        // The inner block ends this recorder before another opens the same file, which stands for
        // a second run of the game.
        AnalyticsRecorder rec(file, clock);
        rec.logEvent("disp_title");
        rec.logEvent("disp_game", {{"stage_type", "stage\"4"}});
    }
    AnalyticsRecorder rec(file, clock);
    rec.setUserProperty("hq_on", "true");
    // The lines of both runs are in the file in the order written, and the quote inside the stage
    // name comes out escaped, so each line stays valid JSON.
    EXPECT_EQ(*engine::Files::readText(file),
              "{\"time\":\"2026-12-22T23:27:12Z\",\"event\":\"disp_title\"}\n"
              "{\"time\":\"2026-12-22T23:27:12Z\",\"event\":\"disp_game\",\"parameters\":{\"stage_type\":\"stage\\\"4\"}}\n"
              "{\"time\":\"2026-12-22T23:27:12Z\",\"user_property\":\"hq_on\",\"value\":\"true\"}\n");
    for (std::size_t i = 0; i < AnalyticsRecorder::kMaxLines + 5; ++i) rec.logEvent("e" + std::to_string(i));
    // Three lines were there and kMaxLines + 5 were added, so eight must go. The newest line
    // survives: its name e504 is the last index, kMaxLines + 4.
    EXPECT_EQ(rec.lines().size(), AnalyticsRecorder::kMaxLines);
    EXPECT_NE(rec.lines().back().find("\"e504\""), std::string::npos);
}

TEST(AnalyticsRecorder, FileIsCappedByBytesAndOverlongLinesDropped) {
    TempDir dir;
    const auto file = dir / "Analytics.jsonl";
    // One long line (100 MB ones were kept and rewritten on every event) between two
    // ordinary ones.
    const std::string ordinary = R"({"time":"2026-12-22T23:27:12Z","event":"disp_title"})";
    ASSERT_TRUE(engine::Files::writeTextAtomic(file, ordinary + "\n" + std::string(100000, 'x') + "\n" + ordinary + "\n"));
    {
        AnalyticsRecorder rec(file, [] { return kStart; });
        // The overlong line in the middle is dropped on loading, and the ordinary ones on either
        // side of it are kept.
        EXPECT_EQ(rec.lines().size(), 2u);
        // The value alone already fills kMaxLineBytes, so with the time and names around it the
        // line is over the limit.
        rec.logEvent("disp_game", {{"stage_type", std::string(AnalyticsRecorder::kMaxLineBytes, 's')}});
        EXPECT_EQ(rec.lines().size(), 2u);  // too long to keep
        // Long but acceptable lines: the byte cap, not the line count, decides.
        for (int i = 0; i < 200; ++i) rec.logEvent("disp_game", {{"stage_type", std::string(2000, 'a' + i % 26)}});
        EXPECT_LE(rec.bytes(), AnalyticsRecorder::kMaxBytes);
        // 200 lines of more than 2000 bytes each offer over 400000 bytes, so the byte cap removes
        // lines long before their number would matter.
        EXPECT_LT(rec.lines().size(), 100u);
    }
    EXPECT_LE(engine::Files::readText(file)->size(), AnalyticsRecorder::kMaxBytes);
    // A file of 100 MB is not even read.
    ASSERT_TRUE(engine::Files::writeTextAtomic(file, std::string(100 << 20, 'y')));
    AnalyticsRecorder rec(file, [] { return kStart; });
    // An oversized file counts as no history, and the recorder starts empty.
    EXPECT_TRUE(rec.lines().empty());
}
