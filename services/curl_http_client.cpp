/*
 * Runs HTTP GET requests on one curl multi handle without blocking the caller. get hands a
 * transfer to curl or files it as refused; poll moves curl forward, collects finished and refused
 * requests and then calls their callbacks. Callbacks therefore run inside poll, not inside get or
 * cancel, and nothing advances unless poll is called regularly. Easy handles are raw curl objects
 * that have to leave the multi handle and be cleaned up by hand, which poll, cancel and the
 * destructor each do.
 */
#include "services/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

namespace Velorin::Helper {

// State of one transfer. curl holds its address for the write callback and as private data, so it
// sits behind a unique_ptr and must outlive its easy handle's stay in the multi handle.
struct CurlHttpClient::Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    Callback done;
    std::string body;
    bool tooLarge = false;
};

namespace {

// curl calls this for each piece of the body and treats a return value other than n as an error.
// With 1048000 bytes held, a piece of 600 would make 1048600, above the limit of 1048576, so none
// of it is kept.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<CurlHttpClient::Request*>(user);
    const std::size_t n = size * count;
    if (r->body.size() + n > CurlHttpClient::kMaxBodyBytes) {
        // curl reports this stop as a plain write error; the flag lets finish name the size as the
        // cause.
        r->tooLarge = true;
        return 0;  // makes curl stop the transfer
    }
    r->body.append(data, n);
    return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string userAgent) : userAgent_(std::move(userAgent)) {}

bool CurlHttpClient::start() {
    // Only with the first request: curl's start wakes its TLS library, a few megabytes of
    // memory a game with no server configured never needs.
    if (!started_) {
        // Set before the outcome is known, so a failed start is not repeated: multi_ stays null
        // and later requests are refused.
        started_ = true;
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {  // reference-counted by curl
            globalInit_ = true;
            multi_ = curl_multi_init();
        }
    }
    return multi_ != nullptr;
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles leave the multi handle before either is cleaned up, the order curl asks for.
    // Requests still open end here without their callbacks.
    for (auto& [id, r] : requests_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
        curl_easy_cleanup(r->easy);
    }
    requests_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (globalInit_) curl_global_cleanup();
}

HttpClient::RequestId CurlHttpClient::get(const std::string& url, std::chrono::milliseconds timeout,
                                          Callback done) {
    const RequestId id = nextId_++;
    // Even a refusal gets an id and waits for poll, so the caller holds the id before the callback
    // can run.
    if (!isAcceptedUrl(url)) {
        refused_.emplace(id, std::make_pair(std::move(done), std::string("address is not http or https")));
        return id;
    }
    if (!start()) {
        refused_.emplace(id, std::make_pair(std::move(done), std::string("HTTP client unavailable")));
        return id;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        refused_.emplace(id, std::make_pair(std::move(done), std::string("HTTP client unavailable")));
        return id;
    }
    auto r = std::make_unique<Request>();
    r->id = id;
    r->easy = easy;
    r->done = std::move(done);
    // At least 1 ms, since curl takes a total timeout of 0 as no limit: 0 and -5 both become 1.
    const long ms = static_cast<long>(std::max<std::int64_t>(1, timeout.count()));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects need their own limit, because the check above sees just the first address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Ends the transfer early when the server announces a larger size; collectBody covers answers
    // whose size is not announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // The easy handle never joined the multi handle, so cleaning it up is enough. r is freed
        // on return, after its callback has moved to the refusal.
        curl_easy_cleanup(easy);
        refused_.emplace(id, std::make_pair(std::move(r->done), std::string("HTTP client unavailable")));
        return id;
    }
    requests_.emplace(id, std::move(r));
    return id;
}

// An id is in at most one of the two maps, and an unknown one changes nothing. The callback goes
// away with the entry and is not called.
void CurlHttpClient::cancel(RequestId id) {
    refused_.erase(id);
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    requests_.erase(it);
}

// Moves the callback, and on success the body, out of r, so the caller has to discard r
// afterwards.
void CurlHttpClient::finish(Request& r, int curlCode, std::vector<std::pair<Callback, HttpResponse>>& out) {
    HttpResponse resp;
    const auto code = static_cast<CURLcode>(curlCode);
    // Ok means that the transfer completed, not that the server had what was asked for: a 404 also
    // lands here, with status 404.
    if (code == CURLE_OK) {
        resp.outcome = HttpResponse::Outcome::Ok;
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        resp.status = status;
        resp.body = std::move(r.body);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        resp.outcome = HttpResponse::Outcome::TimedOut;
        resp.error = "timed out";
    } else {
        resp.outcome = HttpResponse::Outcome::Failed;
        // curl's own message names no address; the detailed error buffer might.
        resp.error = (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) ? "answer too large" : curl_easy_strerror(code);
    }
    out.emplace_back(std::move(r.done), std::move(resp));
}

void CurlHttpClient::poll() {
    // Callbacks run after the bookkeeping so that they may start or cancel requests.
    std::vector<std::pair<Callback, HttpResponse>> finished;
    for (auto& [id, refusal] : refused_) {
        HttpResponse resp;
        resp.error = std::move(refusal.second);
        finished.emplace_back(std::move(refusal.first), std::move(resp));
    }
    refused_.clear();
    if (!requests_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Handle and result are copied first because msg is no longer valid once the handle
            // leaves the multi handle.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            Request* raw = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            curl_multi_remove_handle(multi, easy);
            if (raw) {
                const RequestId id = raw->id;
                finish(*raw, code, finished);
                requests_.erase(id);  // frees raw
            }
            curl_easy_cleanup(easy);
        }
    }
    // The maps no longer hold these requests, so a get from a callback is answered by a later poll
    // and does not disturb this loop.
    for (auto& [cb, resp] : finished)
        if (cb) cb(resp);
}

}  // namespace Velorin::Helper
