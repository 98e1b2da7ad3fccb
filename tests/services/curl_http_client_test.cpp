/*
 * Runs the curl client against a small local server to check the size cap on answers and the
 * cancelling of requests, and checks the address filter without any network. Requests finish only
 * while the client is polled, so a test starts them and then pumps poll() until a flag set by the
 * callback turns true or time runs out.
 */
#include "services/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "services/local_http_server.h"

using Velorin::Helper::CurlHttpClient;
using Velorin::Helper::HttpClient;
using Velorin::Helper::HttpResponse;
using namespace std::chrono_literals;

namespace {
// done is taken by reference because the callback changes it during the loop; a copy would always
// run to the limit.
void pollFor(HttpClient& http, std::chrono::milliseconds limit, const bool& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done && std::chrono::steady_clock::now() < end) {
        http.poll();
        std::this_thread::sleep_for(2ms);
    }
}
}  // namespace

TEST(CurlHttpClient, OversizedAnswerIsRefused) {
    LocalHttpServer server(200, std::string(CurlHttpClient::kMaxBodyBytes + 10, 'x'));
    CurlHttpClient http;
    bool done = false;
    HttpResponse got;
    http.get(server.url(), 3000ms, [&](const HttpResponse& r) {
        done = true;
        got = r;
    });
    pollFor(http, 5000ms, done);
    ASSERT_TRUE(done);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::Failed);
    EXPECT_TRUE(got.body.empty());
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
    LocalHttpServer server(200, "{}");
    CurlHttpClient http;
    int calls = 0;
    bool other = false;
    const auto id = http.get(server.url(), 3000ms, [&](const HttpResponse&) { ++calls; });
    // The second request is the marker: once it has answered, the cancelled one has had its chance
    // to call back.
    http.get(server.url(), 3000ms, [&](const HttpResponse&) { other = true; });
    http.cancel(id);
    pollFor(http, 5000ms, other);
    EXPECT_TRUE(other);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(HttpClient, AcceptsOnlyWebAddresses) {
    // The scheme may be in capitals, but a host is required, and a space or line break refuses the
    // address.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/config.json", true}, {"HTTPS://example.org/rc", true},
        {"ftp://example.org/rc", false},             {"file:///etc/passwd", false},
        {"example.org/rc", false},                   {"https://", false},
        {"https:///path", false},                    {"https://exa mple.org", false},
        {"https://example.org/\nHost: x", false},    {"", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(HttpClient::isAcceptedUrl(url), ok) << url;
}
