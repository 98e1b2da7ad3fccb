/*
 * Sends analytics events and user properties to a client and keeps the times behind some of them
 * in the preference store. These are stored as text, checked when read, and written back before
 * the property is sent. Foreground time is measured from resumeDateTimeUTC_: awake and a resume
 * set it, and a pause or a quit adds the whole seconds since then to the stored total. awake also
 * registers the single instance, so Instance finds nothing before that. Without a client the sends
 * are dropped while the stored times go on.
 */
#include "services/firebase_analytics_utility.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/storage/preference_store.h"

namespace Velorin::Helper::Firebase {
namespace {

using Self = FirebaseAnalyticsUtility;
using TimePoint = std::chrono::system_clock::time_point;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 from 0001-01-01
// Below 2^62, which is about 4.6e18, so a tick count in range and the flag never share a bit.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;        // 9999-12-31 23:59:59.9999999
constexpr std::int64_t kUtcFlag = std::int64_t{1} << 62;
// Keeps bits 0 to 61, which clears the sign bit along with the flag.
constexpr std::int64_t kTicksMask = kUtcFlag - 1;

// One second after the Unix epoch gives 621355968010000000. Anything finer than 100 ns is cut off
// by the cast.
std::int64_t ticksOf(TimePoint t) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    return kTicksAtUnixEpoch + std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
}

// The whole text has to be one number: "12x", " 12" and "+5" give none, as does a number too large
// for 64 bits. "-5" does parse, so a caller that needs a count checks the sign itself.
std::optional<std::int64_t> parseInt64(std::string_view text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

// Clamps instead of cutting off high bits, which could turn a long span negative. Minutes can need
// it: 5000 years are about 2.63 billion minutes and come back as 2147483647.
std::int32_t truncatedInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

engine::Ref<FirebaseAnalyticsUtility> FirebaseAnalyticsUtility::instance_;

FirebaseAnalyticsUtility::FirebaseAnalyticsUtility(Environment env) : env_(std::move(env)) {}
FirebaseAnalyticsUtility::~FirebaseAnalyticsUtility() = default;

FirebaseAnalyticsUtility* FirebaseAnalyticsUtility::Instance() { return instance_.get(); }

void Self::awake() {
    if (Self* existing = instance_.get(); existing && existing != this) {
        // Set before the node is destroyed, so that a pause or quit still reaching this copy saves
        // nothing. Its resumeDateTimeUTC_ was never set and stands at 1970; a save would add all
        // the time since then.
        duplicate_ = true;
        node()->destroy();
        return;
    }
    instance_ = this;
    world()->dontDestroyOnLoad(node());
    resumeDateTimeUTC_ = now();
}

engine::PreferenceStore& Self::prefs() const {
    return env_.prefs ? *env_.prefs : engine::PreferenceStore::shared();
}

TimePoint Self::now() const { return env_.utcNow ? env_.utcNow() : std::chrono::system_clock::now(); }

void Self::setProperty(const std::string& name, const std::string& value) {
    if (env_.client) env_.client->setUserProperty(name, value);
}

// The result is never negative: "-5" parses but is logged and read as 0. The stored text stays as
// it is until a caller writes a new total.
std::int64_t Self::readCounter(std::string_view key) const {
    const std::string text = prefs().getString(key, "0");
    if (text.empty()) return 0;
    if (auto v = parseInt64(text); v && *v >= 0) return *v;
    engine::Log::error("FirebaseAnalyticsUtility: ", key, " is not a count of seconds; counting from 0");
    return 0;
}

// --- events -------------------------------------------------------------------------

void Self::LogEventCreateTrain() {
    if (env_.client) env_.client->logEvent("create_train");
}
void Self::LogEventDispTitle() {
    if (env_.client) env_.client->logEvent("disp_title");
}
void Self::LogEventDispGame(const std::string& stage_type) {
    if (env_.client) env_.client->logEvent("disp_game", {{"stage_type", stage_type}});
}
void Self::LogEventReviewRequestYes() {
    if (env_.client) env_.client->logEvent("review_request_yes");
}
void Self::LogEventReviewRequestLater() {
    if (env_.client) env_.client->logEvent("review_request_later");
}
void Self::LogEventATTDialogCallback(int status) {
    if (env_.client) env_.client->logEvent("ATTDialogCallback", {{"att_status", GetStatusString(status)}});
}

// --- user properties ----------------------------------------------------------------

void Self::SetUserPropertyAppVersion() { setProperty("app_version", env_.appVersion); }

void Self::SetUserPropertyAspectRatio() {
    if (!env_.screenSize) return;
    const auto [w, h] = env_.screenSize();
    // A height of 0 would make the ratio infinite or NaN, so nothing is sent.
    if (h == 0) return;
    setProperty("aspect_ratio", FloatText(static_cast<float>(w) / static_cast<float>(h)));
}

// The first call stores the current time and reports 0 for both values. Later calls measure from
// that time and leave it alone as long as it can be read. After 25 hours they report 1 day and
// 1500 minutes: each value covers the full span, so the two are not parts to be added.
void Self::SetUserPropertySinceFirstBoot() {
    const std::string stored = prefs().getString(prefKeyFirstBootDateTimeUTCStr);
    std::optional<std::int64_t> firstTicks;
    if (!stored.empty()) {
        // Text that is no number and a number beyond the tick range both leave firstTicks empty,
        // and both lead to a new start below.
        if (auto binary = parseInt64(stored)) firstTicks = TicksFromBinary(*binary);
        if (!firstTicks)
            engine::Log::error("FirebaseAnalyticsUtility: ", prefKeyFirstBootDateTimeUTCStr,
                               " is not a time; starting again from now");
    }
    std::int32_t days = 0;
    std::int32_t minutes = 0;
    if (!firstTicks) {
        prefs().setString(prefKeyFirstBootDateTimeUTCStr, std::to_string(ToBinaryUtc(now())));
        prefs().save();
    } else {
        const std::int64_t span = ticksOf(now()) - *firstTicks;  // both within 0001..9999
        // Division cuts toward zero, and a clock set back gives a negative span: one hour before
        // the stored time makes 0 days and -60 minutes.
        days = truncatedInt32(span / kTicksPerDay);
        minutes = truncatedInt32(span / kTicksPerMinute);
    }
    setProperty("since_first_boot_days", std::to_string(days));
    setProperty("since_first_boot_minutes", std::to_string(minutes));
    engine::Log::info("since_first_boot_days:", days);
    engine::Log::info("since_first_boot_minutes:", minutes);
}

// Reports the stored total and writes nothing, so seconds since the last save are not in it. 3725
// seconds give 62 minutes.
void Self::SetUserPropertyPlayTime() {
    const std::int64_t secs = readCounter(prefKeyPlayTimeSeconds);
    const std::int64_t minutes = secs / 60;
    setProperty("play_time_minutes", std::to_string(minutes));
    engine::Log::info("play_time_secs:", secs);
    engine::Log::info("play_time_minutes:", minutes);
}

void Self::SetUserPropertyGamePlayTime(float sec) {
    // Truncated toward zero; time never runs backwards, and a broken value adds nothing.
    std::int64_t add = 0;
    // Both tests guard the cast, which is undefined for NaN, infinity or a value beyond 64 bits.
    // 9.2e18 lies just under the limit of about 9.223e18.
    if (std::isfinite(sec) && sec > 0.0f)
        add = sec >= 9.2e18f ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(sec);
    // With 3590 stored, 45.8 adds 45 and makes 3635, reported as 60 minutes. A call that adds 0
    // still stores and sends the total.
    const std::int64_t total = saturatingAdd(readCounter(prefKeyGamePlayTimeSeconds), add);
    prefs().setString(prefKeyGamePlayTimeSeconds, std::to_string(total));
    prefs().save();
    const std::int64_t minutes = total / 60;
    setProperty("game_play_time_minutes", std::to_string(minutes));
    engine::Log::info("game_play_time_secs:", total);
    engine::Log::info("game_play_time_minutes:", minutes);
}

// The three answers share one property name, so they are values of a single property, not three
// flags.
void Self::SetUserPropertyReviewRequestYes() { setProperty("review_request", "yes"); }
void Self::SetUserPropertyReviewRequestLater() { setProperty("review_request", "later"); }
void Self::SetUserPropertyReviewRequestNever() { setProperty("review_request", "never"); }
void Self::SetUserPropertyHqOn(bool value) { setProperty("hq_on", value ? "true" : "false"); }
void Self::SetUserPropertyAvailableTrainCount(int value) { setProperty("available_train_count", std::to_string(value)); }
void Self::SetUserPropertyCreatedTrainCount(int value) { setProperty("created_train_count", std::to_string(value)); }
void Self::SetUserPropertyATTStatus(int status) { setProperty("current_att_status", GetStatusString(status)); }
void Self::SetUserPropertyIOSVersion(float version) { setProperty("ios_version", FloatText(version)); }

// --- foreground time ----------------------------------------------------------------

void Self::SavePlayTimeSeconds() {
    // The clock is read once, so the test, the span and a reset start all refer to the same
    // moment.
    const TimePoint t = now();
    std::int64_t elapsed = 0;
    if (t >= resumeDateTimeUTC_) {
        // After 10.7 seconds this counts 10 and moves the start on by 10, which leaves 0.7 for the
        // next save.
        elapsed = std::chrono::duration_cast<std::chrono::seconds>(t - resumeDateTimeUTC_).count();
        // Only whole seconds are counted; the remainder stays for the next save, so no
        // span is counted twice and none is lost.
        resumeDateTimeUTC_ += std::chrono::seconds(elapsed);
    } else {
        resumeDateTimeUTC_ = t;  // the clock went back: count from now
    }
    const std::int64_t total = saturatingAdd(readCounter(prefKeyPlayTimeSeconds), elapsed);
    prefs().setString(prefKeyPlayTimeSeconds, std::to_string(total));
    prefs().save();
    SetUserPropertyPlayTime();
}

void Self::onApplicationPause(bool paused) {
    if (duplicate_) return;
    if (paused) {
        // A second pause with no resume in between must not save again, as it would count the
        // background time since the first.
        if (!paused_) SavePlayTimeSeconds();
        paused_ = true;
    } else {
        // Moves the start past the time in the background, which the next save would otherwise
        // add.
        resumeDateTimeUTC_ = now();
        paused_ = false;
    }
}

void Self::onApplicationQuit() {
    // Time in the background is not foreground time: a quit while paused adds nothing.
    if (!duplicate_ && !paused_) SavePlayTimeSeconds();
}

// --- helpers ------------------------------------------------------------------------

std::string Self::GetStatusString(int status) {
    switch (status) {
    case -1: return "undefined";
    case 0: return "notDetermined";
    case 1: return "restricted";
    case 2: return "denied";
    case 3: return "authorized";
    // An unknown code reads the same as 0, while -1 has a text of its own.
    default: return "notDetermined";
    }
}

// The OR works as an addition because bit 62 is clear in a tick count in range; TicksFromBinary
// gets the same ticks back.
std::int64_t Self::ToBinaryUtc(TimePoint t) { return ticksOf(t) | kUtcFlag; }

std::optional<std::int64_t> Self::TicksFromBinary(std::int64_t binary) {
    // With the sign bit masked off the result cannot be negative, so the upper limit is the one
    // bound left to check.
    const std::int64_t ticks = binary & kTicksMask;
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

std::string Self::FloatText(float v) { return engine::floatText(v); }

}  // namespace Velorin::Helper::Firebase
