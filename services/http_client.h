// One-shot HTTP GET requests that never block a frame. Completions are delivered only from
// poll(), which the owner calls once per frame on the main thread, so callers see them on
// the main thread, exactly once per request (never after cancel).
//
//   auto id = http.get("https://example.org/config.json", 3000ms, [](const HttpResponse& r) {
//       if (r.outcome == HttpResponse::Outcome::Ok && r.status == 200) use(r.body);
//   });
//   http.poll();  // every frame
//
// The desktop build uses CurlHttpClient; a web build supplies its own implementation.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Velorin::Helper {

struct HttpResponse {
    enum class Outcome {
        Ok,        // the server answered; see status
        TimedOut,  // no full answer within the time-out
        Failed,    // refused URL, connection or protocol error, oversized answer
    };
    Outcome outcome = Outcome::Failed;
    long status = 0;   // HTTP status when outcome is Ok
    std::string body;
    std::string error;  // short reason for the log; never contains the URL
};

class HttpClient {
public:
    using RequestId = std::uint64_t;  // 0 is never a valid id
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;
    virtual RequestId get(const std::string& url, std::chrono::milliseconds timeout, Callback done) = 0;
    // Drops a request; its callback is not called.
    virtual void cancel(RequestId id) = 0;
    // Advances transfers without waiting and delivers finished ones.
    virtual void poll() = 0;
    virtual std::size_t pendingCount() const = 0;

    // Only plain web addresses are fetched: "http://" or "https://" followed by a host.
    static bool isAcceptedUrl(const std::string& url);
};

}  // namespace Velorin::Helper
