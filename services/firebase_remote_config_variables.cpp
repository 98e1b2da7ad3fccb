/*
 * Registers a fixed set of remote config keys with their defaults, reads them back through
 * range-checked accessors, and runs fetches that end in one callback. The first copy to wake
 * becomes the shared instance and registers the defaults; a later copy destroys its node. Every
 * accessor goes through readLong, readBool or readString, which turn a missing client or an
 * exception into the built-in default. Fetch stores the callback, and FetchComplete logs the
 * outcome, activates the values when the client reports success, logs Summary, then hands the
 * callback to the scheduler that awake stored.
 */
#include "services/firebase_remote_config_variables.h"

#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace Velorin::Helper::Firebase {
namespace {

using Self = FirebaseRemoteConfigVariables;

// A string_view does not convert to std::string implicitly, so keys and text defaults are copied
// through here before they reach the client.
std::string str(std::string_view s) { return std::string(s); }

// The widest values the integer keys can mean; beyond them a value is a mistake (a seconds
// count of -9223372036854775808, a unit of 0 seconds) and the default stays in force.
constexpr std::int64_t kDay = 24 * 60 * 60;
// 5,270,400 minutes. Years are counted as 366 days, so ten real years fit whatever leap days they
// hold. This bounds ReviewRequest_retryInterval, which is in minutes, unlike the second-based keys
// bounded by kDay.
constexpr std::int64_t kTenYearsInMinutes = 10 * 366 * 24 * 60;
// Shared upper bound for the keys that count occurrences, such as start counts and bonus times.
constexpr std::int64_t kManyTimes = 1'000'000;
// Upper bound for the three mile amounts: per unit, per game and first bonus.
constexpr std::int64_t kManyMiles = 100'000;
// Upper bound for TrackingPermissionDialog_type. It only rejects absurd numbers; a value that
// passes is not necessarily a type the dialog knows.
constexpr std::int64_t kManyKinds = 1000;
const char* boolText(bool b) { return b ? "True" : "False"; }

// Invariant-culture form of a UTC time, as the diagnostic log shows it.
std::string dateTimeText(std::chrono::system_clock::time_point t) {
    // The conversion drops to whole seconds, since the format below has no place for fractions.
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // gmtime_r writes into the local tm, so no static buffer is shared between threads, and it
    // applies no local time zone.
    gmtime_r(&secs, &tm);
    // The format gives 19 characters for a four-digit year, plus the terminator, so 32 bytes leave
    // room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
    return buf;
}

}  // namespace

// Shared by all copies; awake sets it and tests it to tell the first copy from a duplicate.
engine::Ref<FirebaseRemoteConfigVariables> FirebaseRemoteConfigVariables::instance_;

// Only stores its arguments. The client may be null: every use in this class tests for that, and
// reads then give the defaults.
FirebaseRemoteConfigVariables::FirebaseRemoteConfigVariables(std::unique_ptr<RemoteConfigService> client,
                                                             bool isDebugBuild, std::string appVersion)
    : client_(std::move(client)), isDebugBuild_(isDebugBuild), appVersion_(std::move(appVersion)) {}

FirebaseRemoteConfigVariables::~FirebaseRemoteConfigVariables() = default;

FirebaseRemoteConfigVariables* FirebaseRemoteConfigVariables::Instance() { return instance_.get(); }

// The test for an existing copy must come before any other work, so that a duplicate neither
// replaces instance_ nor registers defaults on its own client.
void FirebaseRemoteConfigVariables::awake() {
    if (Self* existing = instance_.get(); existing && existing != this) {
        // Set before destroy so that an update reaching this copy afterwards leaves its client
        // alone.
        duplicate_ = true;
        node()->destroy();
        return;
    }
    instance_ = this;
    // Kept for FetchComplete, which hands the end callback to this scheduler. While it is null,
    // before awake or in a duplicate, the callback runs inline instead.
    mainContext_ = &world()->scheduler();
    world()->dontDestroyOnLoad(node());
    SetDefaults();
}

// Drives the client once per frame.
void FirebaseRemoteConfigVariables::update() {
    if (!duplicate_ && client_) client_->poll();
}

// Pairs each key with the same DEFAULT_ constant that its accessor falls back to, so an unset key
// and a failed read give the same answer. A new key needs an entry here, an accessor and a line in
// Summary. Text defaults are copied into std::string; numbers and flags go in as they are.
void FirebaseRemoteConfigVariables::SetDefaults() {
    if (!client_) return;
    const ConfigDefaults defaults = {
        {str(KEY_Interstitial_retryInterval), DEFAULT_Interstitial_retryInterval},
        {str(KEY_Interstitial_startCount), DEFAULT_Interstitial_startCount},
        {str(KEY_Interstitial_on), DEFAULT_Interstitial_on},
        {str(KEY_Voice_on), str(DEFAULT_Voice_on)},
        {str(KEY_ReviewRequest_on), DEFAULT_ReviewRequest_on},
        {str(KEY_ReviewRequest_iosUseApi), DEFAULT_ReviewRequest_iosUseApi},
        {str(KEY_ReviewRequest_retryInterval), DEFAULT_ReviewRequest_retryInterval},
        {str(KEY_ReviewRequest_startCount), DEFAULT_ReviewRequest_startCount},
        {str(KEY_ReviewRequest_endCount), DEFAULT_ReviewRequest_endCount},
        {str(KEY_AdaptiveBanner_on), DEFAULT_AdaptiveBanner_on},
        {str(KEY_HQ_default_on), DEFAULT_HQ_default_on},
        {str(KEY_RewardVideo_on), DEFAULT_RewardVideo_on},
        {str(KEY_Mile_on), DEFAULT_Mile_on},
        {str(KEY_Mile_giveUnitSec), DEFAULT_Mile_giveUnitSec},
        {str(KEY_Mile_giveMilePerUnit), DEFAULT_Mile_giveMilePerUnit},
        {str(KEY_Mile_giveMileMaxPerGame), DEFAULT_Mile_giveMileMaxPerGame},
        {str(KEY_Mile_bonusFirstHigherSec), DEFAULT_Mile_bonusFirstHigherSec},
        {str(KEY_Mile_bonusFirstNTimes), DEFAULT_Mile_bonusFirstNTimes},
        {str(KEY_Mile_bonusFirstMile), DEFAULT_Mile_bonusFirstMile},
        {str(KEY_CommonDialog_contents), str(DEFAULT_CommonDialog_contents)},
        {str(KEY_TrackingPermissionDialog_on), DEFAULT_TrackingPermissionDialog_on},
        {str(KEY_TrackingPermissionDialog_type), DEFAULT_TrackingPermissionDialog_type},
        {str(KEY_TrackingPermissionDialog_startCount), DEFAULT_TrackingPermissionDialog_startCount},
    };
    client_->setDefaultsAsync(defaults);
}

// --- typed reads --------------------------------------------------------------------

std::int64_t Self::readLong(std::string_view key, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const {
    try {
        if (!client_) return fallback;
        const std::int64_t v = client_->getLong(str(key));
        if (v >= lo && v <= hi) return v;
        // Logged on every read of a bad value, not just the first, so a caller that reads in a
        // loop repeats the line.
        engine::Log::info("FirebaseRemoteConfig: ", key, " = ", v, " is outside ", lo, "..", hi, "; using ", fallback);
        return fallback;
    } catch (...) {
        // Whatever the client throws ends here, which lets callers use the accessors without a try
        // block of their own.
        return fallback;
    }
}

// A flag has no range to check, so the client's answer is returned as it is and only a missing
// client or an exception gives the fallback.
bool Self::readBool(std::string_view key, bool fallback) const {
    try {
        return client_ ? client_->getBool(str(key)) : fallback;
    } catch (...) {
        return fallback;
    }
}

// The text is not checked here. Malformed JSON in a key such as Voice_on comes back unchanged, and
// its reader has to cope with it.
std::string Self::readString(std::string_view key, std::string_view fallback) const {
    try {
        return client_ ? client_->getString(str(key)) : str(fallback);
    } catch (...) {
        return str(fallback);
    }
}

std::int64_t Self::Interstitial_retryInterval() const { return readLong(KEY_Interstitial_retryInterval, DEFAULT_Interstitial_retryInterval, 0, kDay); }
std::int64_t Self::Interstitial_startCount() const { return readLong(KEY_Interstitial_startCount, DEFAULT_Interstitial_startCount, 0, kManyTimes); }
bool Self::Interstitial_on() const { return readBool(KEY_Interstitial_on, DEFAULT_Interstitial_on); }
std::string Self::Voice_on() const { return readString(KEY_Voice_on, DEFAULT_Voice_on); }
bool Self::ReviewRequest_on() const { return readBool(KEY_ReviewRequest_on, DEFAULT_ReviewRequest_on); }
bool Self::ReviewRequest_iosUseApi() const { return readBool(KEY_ReviewRequest_iosUseApi, DEFAULT_ReviewRequest_iosUseApi); }
// The limit is in minutes, so the default of 2880 means two days.
std::int64_t Self::ReviewRequest_retryInterval() const { return readLong(KEY_ReviewRequest_retryInterval, DEFAULT_ReviewRequest_retryInterval, 0, kTenYearsInMinutes); }
std::int64_t Self::ReviewRequest_startCount() const { return readLong(KEY_ReviewRequest_startCount, DEFAULT_ReviewRequest_startCount, 0, kManyTimes); }
std::int64_t Self::ReviewRequest_endCount() const { return readLong(KEY_ReviewRequest_endCount, DEFAULT_ReviewRequest_endCount, 0, kManyTimes); }
bool Self::AdaptiveBanner_on() const { return readBool(KEY_AdaptiveBanner_on, DEFAULT_AdaptiveBanner_on); }
bool Self::HQ_default_on() const { return readBool(KEY_HQ_default_on, DEFAULT_HQ_default_on); }
bool Self::RewardVideo_on() const { return readBool(KEY_RewardVideo_on, DEFAULT_RewardVideo_on); }
bool Self::Mile_on() const { return readBool(KEY_Mile_on, DEFAULT_Mile_on); }
// The only key whose lower bound is 1: a unit of zero seconds would be meaningless, and would
// break any division by it.
std::int64_t Self::Mile_giveUnitSec() const { return readLong(KEY_Mile_giveUnitSec, DEFAULT_Mile_giveUnitSec, 1, kDay); }
std::int64_t Self::Mile_giveMilePerUnit() const { return readLong(KEY_Mile_giveMilePerUnit, DEFAULT_Mile_giveMilePerUnit, 0, kManyMiles); }
std::int64_t Self::Mile_giveMileMaxPerGame() const { return readLong(KEY_Mile_giveMileMaxPerGame, DEFAULT_Mile_giveMileMaxPerGame, 0, kManyMiles); }
std::int64_t Self::Mile_bonusFirstHigherSec() const { return readLong(KEY_Mile_bonusFirstHigherSec, DEFAULT_Mile_bonusFirstHigherSec, 0, kDay); }
std::int64_t Self::Mile_bonusFirstNTimes() const { return readLong(KEY_Mile_bonusFirstNTimes, DEFAULT_Mile_bonusFirstNTimes, 0, kManyTimes); }
std::int64_t Self::Mile_bonusFirstMile() const { return readLong(KEY_Mile_bonusFirstMile, DEFAULT_Mile_bonusFirstMile, 0, kManyMiles); }
std::string Self::CommonDialog_contents() const { return readString(KEY_CommonDialog_contents, DEFAULT_CommonDialog_contents); }
bool Self::TrackingPermissionDialog_on() const { return readBool(KEY_TrackingPermissionDialog_on, DEFAULT_TrackingPermissionDialog_on); }
std::int64_t Self::TrackingPermissionDialog_type() const { return readLong(KEY_TrackingPermissionDialog_type, DEFAULT_TrackingPermissionDialog_type, 0, kManyKinds); }
std::int64_t Self::TrackingPermissionDialog_startCount() const { return readLong(KEY_TrackingPermissionDialog_startCount, DEFAULT_TrackingPermissionDialog_startCount, 0, kManyTimes); }

// --- voice switch -------------------------------------------------------------------

Self::Voice_Settings Self::ParseVoiceSettings(const std::string& text) {
    const auto j = nlohmann::json::parse(text);  // throws on text that is not JSON
    if (!j.is_object()) throw RemoteConfigError("voice settings are not an object");
    Voice_Settings out;
    if (!j.contains("settings")) return out;
    const auto& list = j.at("settings");
    if (!list.is_array()) throw RemoteConfigError("voice settings have no list");
    for (const auto& e : list) {
        if (!e.is_object()) throw RemoteConfigError("voice setting is not an object");
        Voice_Setting s;
        // get<std::string> throws on a number, so an unquoted version such as 1.4 makes the whole
        // text fail, not just this entry.
        if (e.contains("version")) s.version = e.at("version").get<std::string>();
        if (e.contains("on")) s.on = e.at("on").get<bool>();
        out.settings.push_back(std::move(s));
    }
    return out;
}

// An exact version match wins over "default", wherever the two stand in the list. With 1.4.0 on
// and default off, version 1.4.0 gets true and 1.4.1 gets false. Matching is plain string
// equality, so "1.4" does not cover "1.4.0". With neither entry, or with text that fails to parse,
// the answer is false.
bool Self::Voice_on_for_my_version() const {
    engine::Log::info("Your Application.version:", appVersion_);
    bool result = false;
    try {
        const Voice_Settings vs = ParseVoiceSettings(Voice_on());
        // Points into vs, so it must not be used outside this try block.
        const Voice_Setting* found = nullptr;
        for (const auto& s : vs.settings)
            if (s.version == appVersion_) {
                // The first match is taken, so a repeated version further down has no effect.
                found = &s;
                break;
            }
        // A second pass, because a "default" entry listed first must not hide an exact match after
        // it.
        if (!found)
            for (const auto& s : vs.settings)
                if (s.version == "default") {
                    found = &s;
                    break;
                }
        result = found && found->on;
    } catch (...) {
        result = false;
    }
    engine::Log::info("Voice_on_for_my_version:", boolText(result));
    return result;
}

// --- fetch --------------------------------------------------------------------------

void Self::Fetch(std::function<void()> endCallBack) {
    // Held in a member because the client's answer arrives later; FetchComplete takes it out
    // again.
    FetchEnd = std::move(endCallBack);
    if (!client_) {
        // Goes through the normal ending, so the caller's callback still runs when there is no
        // client.
        FetchComplete(TaskState::Faulted);
        return;
    }
    if (!isDebugBuild_) {
        client_->fetchAsync([this](TaskState state) { FetchComplete(state); });
        return;
    }
    engine::Log::info("FirebaseRemoteConfig: debug mode version check");
    // Changes a copy of the current settings, so the other fields keep their values.
    ConfigSettings settings = client_->settings();
    settings.fetchTimeoutInMilliseconds = 0;
    client_->setSettingsAsync(settings, [this] {
        // Started from the settings callback so that the fetch does not begin before the new
        // settings are in place. The zero duration asks for fresh values rather than cached ones.
        client_->fetchAsync(std::chrono::milliseconds(0), [this](TaskState state) { FetchComplete(state); });
    });
}

// The task state is only logged. Whether values are activated depends on the client's own last
// fetch status, read below.
void Self::FetchComplete(TaskState fetchTask) {
    switch (fetchTask) {
    case TaskState::Canceled: engine::Log::info("FirebaseRemoteConfig: Fetch canceled."); break;
    case TaskState::Faulted: engine::Log::info("FirebaseRemoteConfig: Fetch encountered an error."); break;
    case TaskState::Completed: engine::Log::info("FirebaseRemoteConfig: Fetch completed successfully!"); break;
    }
    // Without a client, a default-constructed ConfigInfo stands in, so the switch below needs no
    // null test.
    const ConfigInfo info = client_ ? client_->info() : ConfigInfo{};
    switch (info.lastFetchStatus) {
    case LastFetchStatus::Pending: engine::Log::info("FirebaseRemoteConfig: Latest Fetch call still pending."); break;
    case LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            engine::Log::info("FirebaseRemoteConfig: Fetch throttled until ", dateTimeText(info.throttledEndTime));
        else if (info.lastFetchFailureReason == FetchFailureReason::Error)
            engine::Log::info("FirebaseRemoteConfig: Fetch failed for unknown reason");
        break;
    case LastFetchStatus::Success:
        engine::Log::info("FirebaseRemoteConfig: Remote data loaded and ready.");
        // Fetched values do not take effect until they are activated.
        client_->activateAsync();
        break;
    }
    engine::Log::info(Summary());
    // Runs last, after activation has been requested and the summary logged.
    auto invokeEnd = [this] {
        // Taken out first: the callback belongs to one fetch and runs once.
        if (auto end = std::exchange(FetchEnd, nullptr)) end();
    };
    // A zero delay in real time, so a time scale of zero does not hold the callback back.
    if (mainContext_)
        mainContext_->delayedCall(0.0f, invokeEnd, {.realTime = true, .owner = this});
    else
        invokeEnd();
}

// Reads through the public accessors, so it shows the values the app would act on, with fallbacks
// already applied, and an out-of-range key also logs its own line.
std::string Self::Summary() const {
    std::ostringstream s;
    // Generic over the value type, since it receives integers, strings and the text made by b.
    auto line = [&](std::string_view key, const auto& value) { s << key << ": " << value << "\n"; };
    // A stream would print a bool as 1 or 0; this gives True or False.
    auto b = [](bool v) { return boolText(v); };
    s << "FirebaseRemoteConfigVariables...\n";
    line(KEY_Interstitial_retryInterval, Interstitial_retryInterval());
    line(KEY_Interstitial_startCount, Interstitial_startCount());
    line(KEY_Interstitial_on, b(Interstitial_on()));
    line(KEY_Voice_on, Voice_on());
    line(KEY_ReviewRequest_on, b(ReviewRequest_on()));
    line(KEY_ReviewRequest_iosUseApi, b(ReviewRequest_iosUseApi()));
    line(KEY_ReviewRequest_retryInterval, ReviewRequest_retryInterval());
    line(KEY_ReviewRequest_startCount, ReviewRequest_startCount());
    line(KEY_ReviewRequest_endCount, ReviewRequest_endCount());
    line(KEY_AdaptiveBanner_on, b(AdaptiveBanner_on()));
    line(KEY_HQ_default_on, b(HQ_default_on()));
    line(KEY_RewardVideo_on, b(RewardVideo_on()));
    line(KEY_Mile_on, b(Mile_on()));
    line(KEY_Mile_giveUnitSec, Mile_giveUnitSec());
    line(KEY_Mile_giveMilePerUnit, Mile_giveMilePerUnit());
    line(KEY_Mile_giveMileMaxPerGame, Mile_giveMileMaxPerGame());
    line(KEY_Mile_bonusFirstHigherSec, Mile_bonusFirstHigherSec());
    line(KEY_Mile_bonusFirstNTimes, Mile_bonusFirstNTimes());
    line(KEY_Mile_bonusFirstMile, Mile_bonusFirstMile());
    line(KEY_TrackingPermissionDialog_on, b(TrackingPermissionDialog_on()));
    line(KEY_TrackingPermissionDialog_type, TrackingPermissionDialog_type());
    line(KEY_TrackingPermissionDialog_startCount, TrackingPermissionDialog_startCount());
    // Last because it is free-form text that may be long or span several lines.
    line(KEY_CommonDialog_contents, CommonDialog_contents());
    return s.str();
}

}  // namespace Velorin::Helper::Firebase
