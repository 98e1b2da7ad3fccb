/*
 * Sends a usage request at start and on each return to the foreground, through one surviving
 * instance. SendLog() checks the address and then the interval; only when both pass does
 * _SendLog() build the query and start the GET. update() polls the HTTP client, and request_ is
 * non-zero while a request is outstanding. The time of the last send lives in the preference store
 * as local-time text, written and read by formatLocalTime() and parseLocalTime().
 */
#include "services/velorin_access_logger.h"

#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"
#include "services/access_logger_platform_utility.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::VelorinAccessLogger {
namespace {

using std::chrono::system_clock;

// The paths added later begin with a slash, so "host/" would otherwise give "host//apps_settings".
std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

engine::Ref<VelorinAccessLogger> VelorinAccessLogger::instance_;

VelorinAccessLogger::VelorinAccessLogger(Environment env)
    : baseUrl_(withoutTrailingSlashes(std::move(env.BASE_URL))),
      http_(std::move(env.http)),
      prefs_(env.prefs),
      now_(std::move(env.now)) {}

VelorinAccessLogger::~VelorinAccessLogger() = default;

VelorinAccessLogger* VelorinAccessLogger::Instance() { return instance_.get(); }

engine::PreferenceStore& VelorinAccessLogger::prefs() const {
    return prefs_ ? *prefs_ : engine::PreferenceStore::shared();
}

system_clock::time_point VelorinAccessLogger::now() const { return now_ ? now_() : system_clock::now(); }

bool VelorinAccessLogger::isJP() { return Velorin::Kivuto::PlatformUtility::isJP(); }

// --- lifecycle ------------------------------------------------------------------------------

void VelorinAccessLogger::awake() {
    // A second logger removes its whole node, not just itself. The duplicate_ flag keeps start()
    // and onApplicationPause() from sending if they are still called on it.
    if (VelorinAccessLogger* existing = instance_.get(); existing && existing != this) {
        duplicate_ = true;
        node()->destroy();
        return;
    }
    instance_ = this;
    world()->dontDestroyOnLoad(node());
}

void VelorinAccessLogger::start() {
    if (!duplicate_) SendLog();
}

void VelorinAccessLogger::update() {
    if (http_) http_->poll();
}

void VelorinAccessLogger::onApplicationPause(bool paused) {
    if (!paused && !duplicate_) SendLog();
}

void VelorinAccessLogger::onDestroy() {
    if (http_ && request_) http_->cancel(request_);
    request_ = 0;
    // A duplicate being destroyed must not clear the reference to the logger that stays.
    if (instance_.get() == this) instance_.reset();
}

// --- sending --------------------------------------------------------------------------------

void VelorinAccessLogger::SendLog() {
    engine::Log::info("SendLog");
    // Nothing leaves the device unless a grown-up has named the server.
    if (baseUrl_.empty() || !http_) {
        engine::Log::info("VelorinAccessLogger: no server address is set; nothing is sent");
        return;
    }
    if (!HttpClient::isAcceptedUrl(baseUrl_)) {
        engine::Log::warning("VelorinAccessLogger: the server address is not an http or https address; nothing is sent");
        return;
    }
    // Has to come last: checkInterval() records a send when it returns true, so an unusable
    // address must be turned away before it uses up the period.
    if (checkInterval()) _SendLog();
}

// Not a mere query: a true result also stores the current time as the last send. With 10:00
// stored, 10:59 gives false and 11:00 gives true. A missing or unreadable time counts as no
// earlier send.
bool VelorinAccessLogger::checkInterval() {
    engine::PreferenceStore& store = prefs();
    const system_clock::time_point current = now();
    if (store.hasKey(prefKeySendLogInterval))
        if (auto last = parseLocalTime(store.getString(prefKeySendLogInterval))) {
            // Negative when the stored time lies ahead: 30 minutes ahead still blocks, 120 minutes
            // ahead does not.
            const double minutes = std::chrono::duration<double, std::ratio<60>>(current - *last).count();
            // A time further ahead than one period cannot be a past send (the clock was
            // moved): it counts as absent rather than holding the log back until then.
            if (minutes < sendLogInterval && minutes > -sendLogInterval) return false;
        }
    store.setString(prefKeySendLogInterval, formatLocalTime(current));
    store.save();
    return true;
}

void VelorinAccessLogger::_SendLog() {
    const std::string base = isJP() ? kAndroidAdFlagURL_JP() : kAndroidAdFlagURL_EN();
    const std::string id = AccessLoggerPlatformUtility::AccesslogIdv2();
    const std::string rest = "&" + AccessLoggerPlatformUtility::AccesslogCtry() + "&" +
                             AccessLoggerPlatformUtility::AccesslogApp();
    // The log shows where the request goes, never the installation's id.
    engine::Log::info(base, "?", AccessLoggerPlatformUtility::kIdField, "(hidden)", rest);
    // Drops a request still under way, so that request_ stands for one request at a time.
    if (request_) http_->cancel(request_);
    engine::Ref<VelorinAccessLogger> self = this;
    request_ = http_->get(base + "?" + id + rest, std::chrono::seconds(CONNECTION_TIMEOUT),
                          [self](const HttpResponse& r) {
                              VelorinAccessLogger* logger = self.get();
                              // Cleared before the outcome is looked at, so sending() turns false
                              // after a failure too.
                              if (logger) logger->request_ = 0;
                              if (r.outcome != HttpResponse::Outcome::Ok) {
                                  engine::Log::developer(engine::LogLevel::Warning, "VelorinAccessLogger: ", r.error);
                                  return;
                              }
                              engine::Log::info("Response Code:", r.status);
                              engine::Log::info(r.body);
                          });
}

// --- the stored time ------------------------------------------------------------------------

std::string VelorinAccessLogger::formatLocalTime(system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Times before 1970 give a negative remainder: -1500 ms splits into -1 s and -500 ms, which
    // becomes -2 s and 500 ms.
    if (millis < 0) {
        millis += 1000;
        --secs;
    }
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    // tm counts years from 1900 and months from 0, so March is written as 03; parseLocalTime()
    // undoes both shifts. Zero padding keeps each field at the fixed place where it is read back.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

std::optional<system_clock::time_point> VelorinAccessLogger::parseLocalTime(std::string_view text) {
    if (text.size() != dateTimeStrFormat.size()) return std::nullopt;
    // With nothing but digits left, field() can turn each character into a number by subtracting
    // '0'.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto field = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    std::tm tm{};
    tm.tm_year = field(0, 4) - 1900;
    tm.tm_mon = field(4, 2) - 1;
    tm.tm_mday = field(6, 2);
    tm.tm_hour = field(8, 2);
    tm.tm_min = field(10, 2);
    tm.tm_sec = field(12, 2);
    // Lets mktime work out whether daylight saving time applies.
    tm.tm_isdst = -1;
    // mktime corrects its argument in place, so the requested fields are kept for the comparison
    // below. Hour 25, for example, comes back as hour 1 of the next day and is refused.
    const std::tm wanted = tm;
    const std::time_t secs = std::mktime(&tm);
    if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls 31 February over into March: only a date that comes back unchanged is real.
    if (tm.tm_year != wanted.tm_year || tm.tm_mon != wanted.tm_mon || tm.tm_mday != wanted.tm_mday ||
        tm.tm_hour != wanted.tm_hour || tm.tm_min != wanted.tm_min || tm.tm_sec != wanted.tm_sec)
        return std::nullopt;
    // time_t carries whole seconds here, so the last three digits are added separately.
    return system_clock::from_time_t(secs) + std::chrono::milliseconds(field(14, 3));
}

}  // namespace Velorin::Helper::VelorinAccessLogger
