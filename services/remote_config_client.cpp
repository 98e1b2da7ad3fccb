/*
 * Serves typed settings out of three text maps: defaults, fetched values and active values.
 * startFetch either queues an outcome in ready_ or sends an HTTP request whose answer reaches
 * onResponse; both ways end in completeAll, which calls the waiting continuations. A successful
 * fetch changes only fetched_, and reads see it once activateAsync has copied it to active_ and
 * written the cache file. The constructor loads that file at the next start. The owner has to keep
 * calling poll, which runs the queued work and then polls the HTTP client.
 */
#include "services/remote_config_client.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace Velorin::Helper::Firebase {
namespace {

using json = nlohmann::json;
using TimePoint = std::chrono::system_clock::time_point;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, and a
// byte of UTF-8 text can be negative as a plain char.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Text of blanks only returns early as an empty string; going on with npos as the start would make
// substr throw.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Gives defaults the same text form that parseValues gives remote values, so the typed reads treat
// both alike: 5 becomes "5" and true becomes "true".
std::string defaultText(const ConfigDefault& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

std::int64_t toMillis(TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

// Values kept from an earlier run are in force as soon as the object exists, and their fetch time
// already counts in the age test of startFetch.
RemoteConfigClient::RemoteConfigClient(Options options) : options_(std::move(options)) { loadCache(); }

// The response callback captures this, so a request still running must be cancelled before the
// members go. An id of 0 means that none is running.
RemoteConfigClient::~RemoteConfigClient() {
    if (request_ != 0 && options_.http) options_.http->cancel(request_);
}

TimePoint RemoteConfigClient::now() const {
    return options_.now ? options_.now() : std::chrono::system_clock::now();
}

// Merges by key: a repeated key takes the new default and the other defaults stay. An active value
// still wins over both in rawValue.
void RemoteConfigClient::setDefaultsAsync(const ConfigDefaults& defaults) {
    // Applied at once: nothing to wait for in this client.
    for (const auto& [key, value] : defaults) defaults_[key] = defaultText(value);
}

void RemoteConfigClient::fetchAsync(FetchDone done) {
    startFetch(std::chrono::milliseconds(settings_.minimumFetchIntervalInMilliseconds), std::move(done));
}

void RemoteConfigClient::fetchAsync(std::chrono::milliseconds maxCacheAge, FetchDone done) {
    startFetch(maxCacheAge, std::move(done));
}

void RemoteConfigClient::startFetch(std::chrono::milliseconds maxCacheAge, FetchDone done) {
    // Stored before the busy test so that a joining caller is also answered by completeAll. The
    // maxCacheAge of a joining call has no effect.
    waiting_.push_back(std::move(done));
    if (busy_) return;  // joins the fetch under way
    busy_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    const TimePoint t = now();

    // Queues the failure instead of reporting it here, so the caller's continuation does not run
    // inside fetchAsync. busy_ stays true until poll delivers it, and fetches made in between
    // share the same failure.
    auto failNow = [this](FetchFailureReason reason, std::string why) {
        ready_.push_back([this, reason, why = std::move(why)] {
            engine::Log::info("RemoteConfigClient: ", why);
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = reason;
            completeAll(TaskState::Faulted);
        });
    };

    // With an age limit of 60 minutes, values 59 minutes old are reused and values exactly 60
    // minutes old are not. A limit of 0 skips reuse, and so does a clock that was set back to
    // before the fetch. This test precedes the throttle test, so young values succeed even while
    // the server is being left alone.
    if (fetchedTime_ && maxCacheAge.count() > 0 && t >= *fetchedTime_ && t - *fetchedTime_ < maxCacheAge) {
        ready_.push_back([this] {
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            completeAll(TaskState::Completed);
        });
        return;
    }
    // Only the status was set to Pending above, so the reason is still that of the previous fetch.
    // Failing as Throttled again keeps the reason in place without moving throttledEndTime.
    if (info_.lastFetchFailureReason == FetchFailureReason::Throttled && t < info_.throttledEndTime) {
        failNow(FetchFailureReason::Throttled, "fetch throttled by the server");
        return;
    }
    if (options_.url.empty()) {
        failNow(FetchFailureReason::Error, "no remote configuration address is set");
        return;
    }
    if (!Helper::HttpClient::isAcceptedUrl(options_.url)) {
        failNow(FetchFailureReason::Error, "the remote configuration address is not http or https");
        return;
    }
    if (!options_.http) {
        failNow(FetchFailureReason::Error, "no HTTP client");
        return;
    }
    const std::uint64_t ms = settings_.fetchTimeoutInMilliseconds ? settings_.fetchTimeoutInMilliseconds
                                                                  : kDefaultFetchTimeoutMs;
    request_ = options_.http->get(options_.url, std::chrono::milliseconds(ms),
                                  [this](const Helper::HttpResponse& r) { onResponse(r); });
}

void RemoteConfigClient::onResponse(const Helper::HttpResponse& r) {
    // Cleared before completeAll runs, because a continuation may start another fetch, whose new
    // id must not be overwritten.
    request_ = 0;
    using Outcome = Helper::HttpResponse::Outcome;
    FetchFailureReason reason = FetchFailureReason::Error;
    if (r.outcome == Outcome::Ok && r.status == 200) {
        if (auto values = parseValues(r.body)) {
            // The whole map is replaced, so a key absent from this answer loses its earlier
            // fetched value. Map and time change only on success; a failure leaves the older
            // values and their age as they were.
            fetched_ = std::move(*values);
            fetchedTime_ = now();
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            completeAll(TaskState::Completed);
            return;
        }
        // Falls through to the failure below with the reason still Error.
        engine::Log::info("RemoteConfigClient: the answer is not a JSON object");
    } else if (r.outcome == Outcome::Ok && r.status == 429) {
        reason = FetchFailureReason::Throttled;
        // An answer at 12:00:00 holds requests back until 12:01:00.
        info_.throttledEndTime = now() + kThrottleTime;
        engine::Log::info("RemoteConfigClient: the server asks to wait");
    } else if (r.outcome == Outcome::Ok) {
        engine::Log::info("RemoteConfigClient: fetch failed with HTTP status ", r.status);
    } else {
        engine::Log::info("RemoteConfigClient: fetch failed: ", r.error);
    }
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    completeAll(TaskState::Faulted);
}

// Callers set info_ first, since continuations read it. busy_ is reset and the list moved out
// before the loop so that a continuation can call fetchAsync: that starts a new fetch and fills
// waiting_ without disturbing the vector being walked.
void RemoteConfigClient::completeAll(TaskState state) {
    busy_ = false;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting)
        if (done) done(state);
}

// Does nothing until a fetch or the cache file has supplied values. fetched_ is copied, not moved,
// so a second call gives the same result. The fetch time travels with the values, so the cache
// file records when they were fetched, not when they were activated.
void RemoteConfigClient::activateAsync() {
    if (!fetchedTime_) return;
    active_ = fetched_;
    activeFetchTime_ = fetchedTime_;
    saveCache();
}

// An active value hides the default even when it does not convert: getLong then throws and does
// not try the default.
std::optional<std::string> RemoteConfigClient::rawValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

std::int64_t RemoteConfigClient::getLong(const std::string& key) const {
    auto raw = rawValue(key);
    if (!raw) throw RemoteConfigError("no value for " + key);
    // Exactly an integer as JSON writes one: no blanks, no plus sign, nothing after it.
    const std::string& text = *raw;
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "12" passes. "12.5" stops at the dot, so ptr differs from end, and a number too large for 64
    // bits sets ec; both throw.
    if (text.empty() || ec != std::errc() || ptr != end) throw RemoteConfigError(key + " is not an integer");
    return v;
}

bool RemoteConfigClient::getBool(const std::string& key) const {
    auto raw = rawValue(key);
    if (!raw) throw RemoteConfigError("no value for " + key);
    // " Yes " becomes "yes" and reads as true. Text in neither list, such as "2", throws and is
    // not taken as true.
    const std::string text = lower(trimmed(*raw));
    static constexpr std::string_view kTrue[] = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::string_view kFalse[] = {"0", "false", "f", "no", "n", "off"};
    if (std::find(std::begin(kTrue), std::end(kTrue), text) != std::end(kTrue)) return true;
    if (std::find(std::begin(kFalse), std::end(kFalse), text) != std::end(kFalse)) return false;
    throw RemoteConfigError(key + " is not a boolean");
}

std::string RemoteConfigClient::getString(const std::string& key) const {
    auto raw = rawValue(key);
    if (!raw) throw RemoteConfigError("no value for " + key);
    return *raw;
}

// The settings apply at once to later fetches, while done waits for the next poll.
void RemoteConfigClient::setSettingsAsync(const ConfigSettings& settings, std::function<void()> done) {
    settings_ = settings;
    if (done) ready_.push_back(std::move(done));
}

void RemoteConfigClient::poll() {
    // Work queued while delivering waits for the next frame, so nothing re-enters.
    const std::size_t n = ready_.size();
    for (std::size_t i = 0; i < n && !ready_.empty(); ++i) {
        // Taken off the queue before it runs, because fn may itself append to ready_.
        auto fn = std::move(ready_.front());
        ready_.pop_front();
        fn();
    }
    // Polled last, so a request started by the work above gets its first turn in the same frame.
    if (options_.http) options_.http->poll();
}

std::optional<std::map<std::string, std::string>> RemoteConfigClient::parseValues(const std::string& text) {
    // The false argument turns a syntax error into a discarded value instead of an exception.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const json& v = it.value();
        if (v.is_null()) continue;  // no value: the default stays in force
        // dump would put quotes round a string, so strings are taken directly; 5 becomes "5" and
        // true becomes "true".
        out[it.key()] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return out;
}

// --- the copy kept between runs -------------------------------------------------------

void RemoteConfigClient::loadCache() {
    if (options_.cacheFile.empty()) return;
    // The server's answers are held to 1 MiB; the kept copy is one of them, escaped.
    auto text = engine::Files::readText(options_.cacheFile, 4 * 1024 * 1024);
    if (!text) return;
    json j = json::parse(*text, nullptr, false);
    // A time the clock cannot hold would overflow in the conversion below.
    constexpr std::int64_t maxMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(TimePoint::duration::max()).count();
    // The order matters: each && guards the access after it, as indexing a JSON value that is not
    // an object can throw.
    const bool shapeOk = !j.is_discarded() && j.is_object() && j.contains("fetchTime") &&
                         j["fetchTime"].is_number_integer() && j["fetchTime"].get<std::int64_t>() >= 0 &&
                         j["fetchTime"].get<std::int64_t>() <= maxMillis && j.contains("values") &&
                         j["values"].is_object();
    std::map<std::string, std::string> values;
    bool valuesOk = shapeOk;
    if (shapeOk)
        for (auto it = j["values"].begin(); it != j["values"].end(); ++it) {
            // saveCache writes strings only, so one other value rejects the whole file, not just
            // its entry.
            if (!it.value().is_string()) {
                valuesOk = false;
                break;
            }
            values[it.key()] = it.value().get<std::string>();
        }
    if (!valuesOk) {
        // Only a copy of remote values: the next successful fetch replaces it.
        engine::Log::info("RemoteConfigClient: stored values are unreadable and were ignored");
        return;
    }
    // Members change only after every check has passed. Active and fetched values start out equal,
    // with the same time.
    active_ = values;
    fetched_ = std::move(values);
    activeFetchTime_ = TimePoint(std::chrono::milliseconds(j["fetchTime"].get<std::int64_t>()));
    fetchedTime_ = activeFetchTime_;
}

void RemoteConfigClient::saveCache() const {
    if (options_.cacheFile.empty() || !activeFetchTime_) return;
    json j = json::object();
    j["fetchTime"] = toMillis(*activeFetchTime_);
    j["values"] = json(active_);
    // A failed write is only logged; the values stay in force for this run.
    if (!engine::Files::writeTextAtomic(options_.cacheFile, j.dump()))
        engine::Log::info("RemoteConfigClient: could not keep the fetched values");
}

}  // namespace Velorin::Helper::Firebase
