// HttpClient on libcurl's multi interface: transfers advance inside poll(), which never
// waits, so the frame loop stays free.
//
//   Velorin::Helper::CurlHttpClient http;
//   http.get(url, 5000ms, onDone);
//   every frame: http.poll();
#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/http_client.h"

namespace Velorin::Helper {

class CurlHttpClient : public HttpClient {
public:
    // Answers longer than this are refused: a configuration object is small.
    static constexpr std::size_t kMaxBodyBytes = 1 << 20;

    explicit CurlHttpClient(std::string userAgent = "Kivuto");
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, std::chrono::milliseconds timeout, Callback done) override;
    void cancel(RequestId id) override;
    void poll() override;
    std::size_t pendingCount() const override { return requests_.size() + refused_.size(); }

    struct Request;  // one transfer; public only for curl's write callback

private:
    void finish(Request& r, int curlCode, std::vector<std::pair<Callback, HttpResponse>>& out);
    bool start();

    bool started_ = false;
    bool globalInit_ = false;
    void* multi_ = nullptr;  // CURLM*
    std::string userAgent_;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
    // Requests refused before any transfer; answered on the next poll like any other.
    std::map<RequestId, std::pair<Callback, std::string>> refused_;
};

}  // namespace Velorin::Helper
