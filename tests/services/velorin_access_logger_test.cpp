/*
 * Runs the access logger against a local HTTP server: a start-up hook creates it, its first frame
 * stores the time and sends one GET, and a resume sends again only once 60 minutes have passed.
 * LoggerRun ties together a temporary folder, preferences, a log capture, a world and a clock the
 * test moves, while the server keeps and counts the requests. The stored time is the state that
 * decides whether to send, so it is written before the request and stays when the request fails.
 * The last tests check the identifier fragments and the time format on their own.
 */
#include "services/velorin_access_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "local_http_server.h"
#include "services/access_log_runtime_initializer.h"
#include "services/access_logger_platform_utility.h"
#include "services/platform_utility.h"
#include "support/temp_dir.h"

using namespace Velorin::Helper::VelorinAccessLogger;
using std::chrono::minutes;
using std::chrono::system_clock;

namespace {

constexpr std::string_view kTimeKey = VelorinAccessLogger::prefKeySendLogInterval;

// A run of the app with the logger made by its start-up hook, on a clock the test moves.
struct LoggerRun {
    // Members are built from top to bottom and destroyed in reverse: prefs needs dir, and the
    // world goes before the prefs and the clock that its logger was given.
    TempDir dir{"kivuto-accesslog"};
    engine::PreferenceStore prefs{dir / "prefs.json"};
    system_clock::time_point clock = system_clock::now();
    engine::LogCapture log;
    engine::World world;

    explicit LoggerRun(std::string baseUrl, std::string language = "English") {
        Velorin::Kivuto::DeviceProfile profile;
        profile.language = std::move(language);
        Velorin::Kivuto::PlatformUtility::setProfile(profile);
        AccessLogOptions o;
        o.baseUrl = std::move(baseUrl);
        o.prefs = &prefs;
        o.locale = "ja_JP.UTF-8";
        o.versionCode = 10402;
        // Holds this, so a run has to stay where it was built. The logger sees the test's changes
        // to clock through it.
        o.now = [this] { return clock; };
        RuntimeInitializer::Register(world, std::move(o));
        world.registerScene("Scene", [](engine::World&, engine::Node&) {});
    }
    // The profile is process-wide, so it is reset here; otherwise this run's language would reach
    // later code that sets none of its own.
    ~LoggerRun() { Velorin::Kivuto::PlatformUtility::setProfile({}); }

    void start() {
        world.loadScene("Scene");
        world.frame(1 / 60.f);  // the logger's first frame: SendLog
    }
    void resume() {
        world.pause(true);
        world.pause(false);
    }
    // Frames until the request in flight has been answered (bounded).
    void settle() {
        VelorinAccessLogger* logger = VelorinAccessLogger::Instance();
        // At most 400 rounds of 5 ms, about 2 s, so a stuck transfer ends in a failed check and
        // not in a hang. Without a logger the wait ends at once.
        for (int i = 0; i < 400 && logger && logger->sending(); ++i) {
            world.frame(1 / 60.f);
            // The server answers in real time, while frame() moves the world only by the step it
            // is given, so a real pause is needed.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        world.frame(1 / 60.f);
    }
    // Frames (which move the transfer on) until the server has seen n requests.
    void waitForRequests(LocalHttpServer& server, int n) {
        // With n = 0 this loop does nothing and settle() alone runs, which serves the cases that
        // expect no request. The loop also ends above n, so callers still compare the exact count.
        for (int i = 0; i < 400 && server.requests() < n; ++i) {
            world.frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        settle();
    }
};

}  // namespace

TEST(VelorinAccessLogger, FirstStartSendsOneRequestWithEncodedIdentifiersAndNeverLogsTheId) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        LocalHttpServer server(200, "ok");
        // The address ends in a slash here but not in the other tests; the request line must still
        // begin with a single one.
        LoggerRun run(server.base() + "/", language);
        run.start();
        // The time is kept before the request goes out.
        EXPECT_EQ(run.prefs.getString(kTimeKey), VelorinAccessLogger::formatLocalTime(run.clock));
        // A second store opened on the same file shows that the time has reached the disk and not
        // just memory.
        EXPECT_EQ(engine::PreferenceStore(run.dir / "prefs.json").getString(kTimeKey),
                  VelorinAccessLogger::formatLocalTime(run.clock));
        run.waitForRequests(server, 1);
        ASSERT_EQ(server.requests(), 1);

        const std::string id = run.prefs.getString(AccessLoggerPlatformUtility::prefKeyInstallId);
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        const std::string path = std::string(language) == "Japanese" ? "KivutoJP" : "KivutoEN";
        // The language picks the last part of the path, while ctry comes from the locale and so is
        // JP in both runs.
        EXPECT_EQ(server.requestLines().at(0), "GET /apps_settings/and/ad/" + path + "?idv2=" + id + "&ctry=JP&10402 HTTP/1.1");
        EXPECT_TRUE(run.log.contains("Response Code:200"));
        EXPECT_TRUE(run.log.contains("idv2=(hidden)&ctry=JP&10402"));
        for (const auto& line : run.log.lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
}

TEST(VelorinAccessLogger, SendsAtMostOnceInSixtyMinutesOfResumes) {
    LocalHttpServer server(200, "ok");
    LoggerRun run(server.base());
    run.start();
    run.waitForRequests(server, 1);
    run.resume();  // at once: nothing
    // 59 minutes are inside the period, and the 2 added later make 61, which is past it. The
    // stored time must stay that of the first send in between, so a skipped resume does not
    // lengthen the wait.
    run.clock += minutes(59);
    run.resume();
    run.settle();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(run.prefs.getString(kTimeKey), VelorinAccessLogger::formatLocalTime(run.clock - minutes(59)));
    run.clock += minutes(2);
    run.resume();
    run.waitForRequests(server, 2);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(run.prefs.getString(kTimeKey), VelorinAccessLogger::formatLocalTime(run.clock));
}

TEST(VelorinAccessLogger, AStoredTimeThatIsNotARecentPastSendCountsAsAbsent) {
    // One moment serves the whole table and is each run's clock, so the offsets are exact: at(-30)
    // is 30 minutes old when the logger reads it.
    const system_clock::time_point now = system_clock::now();
    auto at = [&](minutes offset) { return VelorinAccessLogger::formatLocalTime(now + offset); };
    struct Case {
        std::string stored;
        bool sends;
    } cases[] = {
        {"abc", true},
        {"", true},
        {"2024023010101000", true},    // 16 digits
        {"20240230101010000", true},   // 30 February
        {"20241301101010000", true},   // month 13
        {"2024-3-1 10:10:10.0", true},
        {at(minutes(-30)), false},
        {at(minutes(-61)), true},
        {at(minutes(30)), false},      // the clock went back a little
        {at(minutes(120)), true},      // far ahead: not a send that happened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalHttpServer server(200, "ok");
        LoggerRun run(server.base());
        run.clock = now;
        // Must be stored before start(), whose first frame already acts on it.
        run.prefs.setString(kTimeKey, c.stored);
        run.start();
        run.waitForRequests(server, c.sends ? 1 : 0);
        EXPECT_EQ(server.requests(), c.sends ? 1 : 0);
        // A send replaces the stored text with the present time. Without a send the text is left
        // alone, even one 30 minutes ahead.
        EXPECT_EQ(run.prefs.getString(kTimeKey), c.sends ? at(minutes(0)) : c.stored);
    }
}

TEST(VelorinAccessLogger, WithoutAWebAddressNothingIsSentAndNothingIsStored) {
    ::unsetenv(AccessLogOptions::kUrlEnvironment);
    ASSERT_TRUE(AccessLogOptions::buildBaseUrl().empty()) << "the build names a server";
    const std::pair<const char*, const char*> cases[] = {{"", "no server address is set"},
                                                         {"ftp://127.0.0.1", "not an http or https address"}};
    for (const auto& [url, why] : cases) {
        SCOPED_TRACE(url);
        LoggerRun run(url);
        run.start();
        run.resume();
        run.settle();
        ASSERT_NE(VelorinAccessLogger::Instance(), nullptr);
        // An empty store shows that the address is checked before the time is written and before
        // an install id is made.
        EXPECT_EQ(run.prefs.size(), 0u);  // neither a time nor an id
        EXPECT_TRUE(run.log.contains(why));
    }
}

TEST(VelorinAccessLogger, ErrorsAndFailedConnectionsAreOnlyLoggedAndWaitForTheNextPeriod) {
    {
        LocalHttpServer server(500, "broken");
        LoggerRun run(server.base());
        run.start();
        run.waitForRequests(server, 1);
        // Half a second more of world time would bring out an immediate retry.
        for (int i = 0; i < 30; ++i) run.world.frame(1 / 60.f);
        EXPECT_EQ(server.requests(), 1);
        EXPECT_TRUE(run.log.contains("Response Code:500"));
        EXPECT_TRUE(run.log.contains("broken"));
    }
    std::string closed;
    {
        // Made only for its address: once the block has destroyed the server, nothing listens
        // there and the connection fails.
        LocalHttpServer gone(200, "");
        closed = gone.base();
    }
    LoggerRun run(closed);
    run.start();
    run.settle();
    // The failure has to end the sending state too, or settle() would use up all its rounds.
    EXPECT_FALSE(VelorinAccessLogger::Instance()->sending());
    EXPECT_TRUE(run.log.contains("VelorinAccessLogger: "));
    EXPECT_EQ(run.prefs.getString(kTimeKey), VelorinAccessLogger::formatLocalTime(run.clock));
}

TEST(AccessLoggerPlatformUtility, IdentifiersAreEncodedFragmentsAndAForeignStoredIdIsReplaced) {
    // In this sample the letters and ~ _ . - pass through, and each other byte becomes % with two
    // capital hex digits, so the two UTF-8 bytes of the accented letter give %C3%A9.
    EXPECT_EQ(AccessLoggerPlatformUtility::urlEncode("a b&c=d/\xC3\xA9~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    const std::pair<const char*, const char*> locales[] = {
        {"ja_JP.UTF-8", "JP"}, {"en-us", "US"}, {"de_DE@euro", "DE"}, {"C.UTF-8", ""}, {"", ""}, {"fr", ""}, {"en_x y", ""}};
    // The country is the two letters after _ or -, put in capitals, without what follows a dot or
    // @: de_DE@euro gives DE. A locale without such a part gives an empty text.
    for (const auto& [locale, country] : locales) EXPECT_EQ(AccessLoggerPlatformUtility::countryOfLocale(locale), country);

    TempDir dir;
    engine::PreferenceStore prefs(dir / "prefs.json");
    // The & and = in this id would add a second ctry parameter to the query, so it must not be
    // used as it stands.
    prefs.setString(AccessLoggerPlatformUtility::prefKeyInstallId, "x&ctry=XX");
    // Counts the calls of makeInstallId; id1 on both reads shows that it ran once.
    int made = 0;
    AccessLoggerPlatformUtility::setEnvironment(
        {.prefs = &prefs, .locale = "pt_BR", .versionCode = 7, .makeInstallId = [&] { return "id" + std::to_string(++made); }});
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogIdv2(), "idv2=id1");
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogIdv2(), "idv2=id1");  // kept
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogCtry(), "ctry=BR");
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogApp(), "7");
    EXPECT_EQ(AccessLoggerPlatformUtility::AccesslogDevice(), "");
    // The environment points at local variables of this test, so it has to be cleared before they
    // go out of scope.
    AccessLoggerPlatformUtility::setEnvironment({});
}

TEST(VelorinAccessLogger, StoredTimeReadsBackAsTheSameMillisecond) {
    const auto t = system_clock::time_point(std::chrono::milliseconds(1710495005123));
    const std::string text = VelorinAccessLogger::formatLocalTime(t);
    EXPECT_EQ(text.size(), 17u);
    // The value ends in 123 ms, which must be the last 3 of the 17 digits, after 14 for the date
    // and time. The other digits depend on the time zone, so they are checked only by reading the
    // text back.
    EXPECT_EQ(text.substr(14), "123");
    EXPECT_EQ(VelorinAccessLogger::parseLocalTime(text), t);
}
