/*
 * Runs the remote config client with its real curl transport against a small local server, and
 * checks fetching, activation, the stored copy and value conversion. A fetch only starts the work:
 * the result reaches the callback during a later poll(), and fetched values take effect after
 * activateAsync(). The helpers build a client with known defaults and drive the polling. Most
 * expectations rest on Mile_giveUnitSec, whose default of 180 differs from the values the servers
 * send, so the number read back tells which source won.
 */
#include "services/remote_config_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "services/curl_http_client.h"
#include "services/local_http_server.h"
#include "support/temp_dir.h"

using namespace Velorin::Helper::Firebase;
using namespace std::chrono_literals;

namespace {

// Starts as Canceled, a state no test here expects, so a callback that did not run cannot pass for
// a result.
struct FetchResult {
    int calls = 0;
    TaskState state = TaskState::Canceled;
};

// An empty cache path gives a client without a stored copy. The clock can be replaced, so a test
// can move time forward without waiting.
std::unique_ptr<RemoteConfigClient> makeClient(std::string url, std::filesystem::path cache = {},
                                               RemoteConfigClient::Clock now = {}) {
    RemoteConfigClient::Options o;
    o.url = std::move(url);
    o.cacheFile = std::move(cache);
    o.http = std::make_unique<Velorin::Helper::CurlHttpClient>();
    o.now = std::move(now);
    auto c = std::make_unique<RemoteConfigClient>(std::move(o));
    c->setDefaultsAsync({{"Mile_giveUnitSec", std::int64_t{180}}, {"Mile_on", true}, {"Voice_on", std::string("{}")}});
    return c;
}

// Polls as a frame loop would, then keeps polling a little so a second delivery would show.
void pollUntilDone(RemoteConfigClient& c, const FetchResult& r, std::chrono::milliseconds limit = 5000ms) {
    // The limit uses the steady clock, so a change of the system time cannot shorten or lengthen
    // the wait. When it runs out the function just returns, and the caller sees calls still at 0.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (r.calls == 0 && std::chrono::steady_clock::now() < end) {
        c.poll();
        std::this_thread::sleep_for(2ms);
    }
    for (int i = 0; i < 20; ++i) {
        c.poll();
        std::this_thread::sleep_for(1ms);
    }
}

FetchResult fetchOnce(RemoteConfigClient& c) {
    FetchResult r;
    // The zero interval makes stored values count as too old, so the server is asked even if they
    // are fresh. The callback writes to the local r by reference, so the polling has to happen
    // before this function returns.
    c.fetchAsync(0ms, [&r](TaskState s) {
        ++r.calls;
        r.state = s;
    });
    pollUntilDone(c, r);
    return r;
}

}  // namespace

TEST(RemoteConfigClient, FetchAgainstLocalServerCallsBackOnceWithItsOutcome) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        LocalHttpServer::Mode mode;
        TaskState state;
        LastFetchStatus status_after;
        std::int64_t unitSecAfterActivate;
    };
    // A status of 200 is not enough for success: "bad json" lacks its closing brace, and "not an
    // object" is valid JSON but an array. The reverse holds for "http error", whose body would
    // parse but is ignored because of the 500. Each failing row must therefore still read 180
    // after activation.
    const Case cases[] = {
        {"success", 200, R"({"Mile_giveUnitSec": 60, "Mile_on": false})", LocalHttpServer::Mode::Answer,
         TaskState::Completed, LastFetchStatus::Success, 60},
        {"http error", 500, R"({"Mile_giveUnitSec": 60})", LocalHttpServer::Mode::Answer, TaskState::Faulted,
         LastFetchStatus::Failure, 180},
        {"bad json", 200, R"({"Mile_giveUnitSec": 60)", LocalHttpServer::Mode::Answer, TaskState::Faulted,
         LastFetchStatus::Failure, 180},
        {"not an object", 200, R"([1, 2])", LocalHttpServer::Mode::Answer, TaskState::Faulted,
         LastFetchStatus::Failure, 180},
        {"time-out", 200, "", LocalHttpServer::Mode::Silent, TaskState::Faulted, LastFetchStatus::Failure, 180},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        LocalHttpServer server(tc.status, tc.body, tc.mode);
        auto client = makeClient(server.url());
        client->setSettingsAsync({300, 0}, nullptr);
        // In the silent row the server holds the connection open, so the fetch ends only if the
        // client gives up by itself within the five seconds that pollUntilDone allows.
        const FetchResult r = fetchOnce(*client);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.state, tc.state);
        EXPECT_EQ(client->info().lastFetchStatus, tc.status_after);
        EXPECT_EQ(client->getLong("Mile_giveUnitSec"), 180) << "nothing changes before activation";
        client->activateAsync();
        EXPECT_EQ(client->getLong("Mile_giveUnitSec"), tc.unitSecAfterActivate);
        // One request per fetch: a failure is reported, not retried.
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST(RemoteConfigClient, FetchWithoutUsableAddressFailsAtOnceWithoutNetwork) {
    // An empty address, two other schemes, a missing host and a space in the host are all refused
    // before any connection is tried.
    for (const char* url : {"", "ftp://127.0.0.1/config.json", "file:///etc/passwd", "http://", "http://a b/"}) {
        SCOPED_TRACE(url);
        auto client = makeClient(url);
        FetchResult r;
        client->fetchAsync([&r](TaskState s) {
            ++r.calls;
            r.state = s;
        });
        EXPECT_EQ(r.calls, 0) << "delivered on a later poll, never inside fetchAsync";
        client->poll();
        // The second poll would raise the count to 2 if the result were delivered again.
        client->poll();
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.state, TaskState::Faulted);
        EXPECT_EQ(client->info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(client->info().lastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST(RemoteConfigClient, ThrottledServerIsLeftAloneUntilTheEndTime) {
    LocalHttpServer server(429, "{}");
    auto t = std::chrono::system_clock::now();
    // The clock reads t by reference, so adding to t below moves the client's time.
    auto client = makeClient(server.url(), {}, [&t] { return t; });
    EXPECT_EQ(fetchOnce(*client).state, TaskState::Faulted);
    EXPECT_EQ(client->info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(client->info().throttledEndTime, t);
    // This fetch fails from the client's own memory of the 429. Its zero interval does not
    // override the throttling, and the request count stays at 1.
    EXPECT_EQ(fetchOnce(*client).state, TaskState::Faulted);
    EXPECT_EQ(server.requests(), 1) << "a throttled client does not ask again";
    // One second past the end of the pause, so the next fetch reaches the server and the count
    // becomes 2.
    t += RemoteConfigClient::kThrottleTime + 1s;
    fetchOnce(*client);
    EXPECT_EQ(server.requests(), 2);
}

TEST(RemoteConfigClient, FetchesStartedTogetherShareOneRequestAndEachCallbackRunsOnce) {
    LocalHttpServer server(200, R"({"Mile_on": false})");
    auto client = makeClient(server.url());
    FetchResult a, b;
    client->fetchAsync(0ms, [&a](TaskState s) { ++a.calls; a.state = s; });
    client->fetchAsync(0ms, [&b](TaskState s) { ++b.calls; b.state = s; });
    // Waiting for b is enough: the extra polls after it leave time for a late or repeated callback
    // of either fetch.
    pollUntilDone(*client, b);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(server.requests(), 1);
}

// Each block stands for one run of the program; only the cache file passes from one to the next,
// since client and server are destroyed at its end.
TEST(RemoteConfigClient, ActivatedValuesSurviveRestartAndFailedFetchKeepsThem) {
    TempDir dir;
    const auto cache = dir / "RemoteConfig.json";
    {
        LocalHttpServer server(200, R"({"Mile_giveUnitSec": 60, "Voice_on": {"settings": []}})");
        auto client = makeClient(server.url(), cache);
        ASSERT_EQ(fetchOnce(*client).state, TaskState::Completed);
        client->activateAsync();
    }
    {
        // Next run, offline: the kept values are in force from the start and a failed fetch
        // leaves them so.
        auto client = makeClient("", cache);
        // No fetch or activation has happened in this run, so 60 can only come from the file. It
        // also wins over the default of 180 that makeClient sets.
        EXPECT_EQ(client->getLong("Mile_giveUnitSec"), 60);
        EXPECT_EQ(client->getString("Voice_on"), R"({"settings":[]})");
        EXPECT_TRUE(client->getBool("Mile_on")) << "keys the server did not send keep their default";
        LocalHttpServer down(503, "");
        auto failing = makeClient(down.url(), cache);
        // fetchOnce passes a zero interval, so the 503 server is really asked although the stored
        // values are recent.
        EXPECT_EQ(fetchOnce(*failing).state, TaskState::Faulted);
        failing->activateAsync();
        EXPECT_EQ(failing->getLong("Mile_giveUnitSec"), 60);
    }
    {
        // Stored values younger than the minimum interval answer an ordinary fetch.
        LocalHttpServer server(200, R"({"Mile_giveUnitSec": 1})");
        auto client = makeClient(server.url(), cache);
        FetchResult r;
        // Without an interval argument the minimum interval applies. The values were fetched
        // moments ago, so the fetch completes with no request, and activation keeps 60 instead of
        // the 1 this server offers.
        client->fetchAsync([&r](TaskState s) { ++r.calls; r.state = s; });
        pollUntilDone(*client, r);
        EXPECT_EQ(r.state, TaskState::Completed);
        EXPECT_EQ(server.requests(), 0);
        client->activateAsync();
        EXPECT_EQ(client->getLong("Mile_giveUnitSec"), 60);
    }
}

TEST(RemoteConfigClient, BrokenStoredCopyIsIgnored) {
    TempDir dir;
    const auto cache = dir / "RemoteConfig.json";
    // The second text has a fetch time that is not a number, the third a value that is not a
    // string. Taken as milliseconds, 9223372036855 becomes 9223372036855000000 nanoseconds, just
    // above the signed 64-bit limit of 9223372036854775807.
    for (const char* text : {"not json", R"({"fetchTime": "x", "values": {}})", R"({"fetchTime": 1, "values": {"a": 1}})",
                             // Beyond what the clock holds (the conversion overflowed) or before it.
                             R"({"fetchTime": 9223372036855, "values": {"Mile_giveUnitSec": "1"}})",
                             R"({"fetchTime": -1, "values": {"Mile_giveUnitSec": "1"}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::Files::writeTextAtomic(cache, text));
        auto client = makeClient("", cache);
        // The last two texts hold a well-formed value of "1", so reading 180 shows that a bad time
        // discards the whole copy, not just the time.
        EXPECT_EQ(client->getLong("Mile_giveUnitSec"), 180);
    }
}

TEST(RemoteConfigClient, ReadsConvertOrThrow) {
    // Built without an address, cache or transport, because defaults alone are enough for reading.
    RemoteConfigClient client({});
    client.setDefaultsAsync({{"n", std::string("42")},      {"neg", std::string("-7")}, {"frac", std::string("4.5")},
                             {"word", std::string("many")}, {"yes", std::string("True")}, {"off", std::string("off")},
                             {"big", std::string("99999999999999999999")}, {"plus", std::string("+7")},
                             {"blank", std::string(" +7 ")}, {"spaced", std::string(" -7")}, {"empty", std::string()}});
    EXPECT_EQ(client.getLong("n"), 42);
    EXPECT_EQ(client.getLong("neg"), -7);
    // The whole text must be a plain integer: a fraction, a word, a plus sign, surrounding spaces
    // and an empty text all throw, and so does "big", which exceeds 64 bits. A minus sign is
    // allowed, as "neg" shows.
    for (const char* key : {"frac", "word", "big", "plus", "blank", "spaced", "empty"})
        EXPECT_THROW(client.getLong(key), RemoteConfigError) << key;
    // Case does not matter for booleans, and a word that is neither true nor false throws instead
    // of counting as false.
    EXPECT_TRUE(client.getBool("yes"));
    EXPECT_FALSE(client.getBool("off"));
    EXPECT_THROW(client.getBool("word"), RemoteConfigError);
    EXPECT_THROW(client.getString("absent"), RemoteConfigError);
}

TEST(RemoteConfigClient, ParsedValuesKeepStringsAndTurnOtherJsonIntoText) {
    // A JSON string is kept without its quotes and escapes, so "s" and "o" both end up as plain
    // JSON text. Numbers, booleans and objects are written out compactly, and a null is left out,
    // so such a key falls back as if it had not been sent.
    auto v = RemoteConfigClient::parseValues(R"({"s": "{\"a\":1}", "i": 5, "b": true, "o": {"x": [1]}, "z": null})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->at("s"), R"({"a":1})");
    EXPECT_EQ(v->at("i"), "5");
    EXPECT_EQ(v->at("b"), "true");
    EXPECT_EQ(v->at("o"), R"({"x":[1]})");
    EXPECT_EQ(v->count("z"), 0u);
}
