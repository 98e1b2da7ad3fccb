// The app's remotely tunable values: 23 keys with built-in defaults, read through typed
// accessors that never fail (a client error, or an integer outside what the key can mean,
// gives the key's default). Lives under the
// persistent root; a second copy destroys itself.
//
//   auto* rc = FirebaseRemoteConfigVariables::Instance();
//   if (rc && rc->Mile_on()) ...;
//   rc->Fetch([] { /* on the main thread, once per fetch */ });
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/remote_config_service.h"

namespace engine {
// A forward declaration is enough, as the class below only holds a pointer to it.
class Scheduler;
}

namespace Velorin::Helper::Firebase {

// Create it with a client, let awake run, then call Fetch. Reads work at any point and give
// defaults while there is no client. The KEY_ and DEFAULT_ constants are used for registration,
// for reads and for the summary, so a changed constant reaches all three.
class FirebaseRemoteConfigVariables : public engine::Component {
public:
    // --- keys, in declaration (and default registration) order -------------------
    static constexpr std::string_view KEY_Interstitial_retryInterval = "Interstitial_retryInterval";
    static constexpr std::string_view KEY_Interstitial_startCount = "Interstitial_startCount";
    static constexpr std::string_view KEY_Interstitial_on = "Interstitial_on";
    // Holds JSON text rather than a flag, despite its name; ParseVoiceSettings reads it.
    static constexpr std::string_view KEY_Voice_on = "Voice_on";
    static constexpr std::string_view KEY_ReviewRequest_on = "ReviewRequest_on";
    static constexpr std::string_view KEY_ReviewRequest_iosUseApi = "ReviewRequest_iosUseApi";
    // In minutes, as the upper bound its accessor applies shows.
    static constexpr std::string_view KEY_ReviewRequest_retryInterval = "ReviewRequest_retryInterval";
    static constexpr std::string_view KEY_ReviewRequest_startCount = "ReviewRequest_startCount";
    static constexpr std::string_view KEY_ReviewRequest_endCount = "ReviewRequest_endCount";
    static constexpr std::string_view KEY_AdaptiveBanner_on = "AdaptiveBanner_on";
    static constexpr std::string_view KEY_HQ_default_on = "HQ_default_on";
    static constexpr std::string_view KEY_RewardVideo_on = "RewardVideo_on";
    static constexpr std::string_view KEY_Mile_on = "Mile_on";
    static constexpr std::string_view KEY_Mile_giveUnitSec = "Mile_giveUnitSec";
    static constexpr std::string_view KEY_Mile_giveMilePerUnit = "Mile_giveMilePerUnit";
    static constexpr std::string_view KEY_Mile_giveMileMaxPerGame = "Mile_giveMileMaxPerGame";
    static constexpr std::string_view KEY_Mile_bonusFirstHigherSec = "Mile_bonusFirstHigherSec";
    static constexpr std::string_view KEY_Mile_bonusFirstNTimes = "Mile_bonusFirstNTimes";
    static constexpr std::string_view KEY_Mile_bonusFirstMile = "Mile_bonusFirstMile";
    // JSON text, handed out as received; this class does not parse it.
    static constexpr std::string_view KEY_CommonDialog_contents = "CommonDialog_contents";
    static constexpr std::string_view KEY_TrackingPermissionDialog_on = "TrackingPermissionDialog_on";
    static constexpr std::string_view KEY_TrackingPermissionDialog_type = "TrackingPermissionDialog_type";
    static constexpr std::string_view KEY_TrackingPermissionDialog_startCount = "TrackingPermissionDialog_startCount";

    // --- built-in defaults ---------------------------------------------------------
    static constexpr std::int64_t DEFAULT_Interstitial_retryInterval = 50;
    static constexpr std::int64_t DEFAULT_Interstitial_startCount = 3;
    static constexpr bool DEFAULT_Interstitial_on = true;
    static constexpr std::string_view DEFAULT_Voice_on =
        R"({ "settings": [ {"version" : "default", "on" : false } ] })";
    static constexpr bool DEFAULT_ReviewRequest_on = true;
    static constexpr bool DEFAULT_ReviewRequest_iosUseApi = true;
    // 2880 minutes, which is 48 hours.
    static constexpr std::int64_t DEFAULT_ReviewRequest_retryInterval = 2880;
    static constexpr std::int64_t DEFAULT_ReviewRequest_startCount = 3;
    static constexpr std::int64_t DEFAULT_ReviewRequest_endCount = 3;
    static constexpr bool DEFAULT_AdaptiveBanner_on = true;
    static constexpr bool DEFAULT_HQ_default_on = true;
    static constexpr bool DEFAULT_RewardVideo_on = true;
    static constexpr bool DEFAULT_Mile_on = true;
    // Also the answer when the remote value is 0, since the accessor accepts 1..86400.
    static constexpr std::int64_t DEFAULT_Mile_giveUnitSec = 180;
    static constexpr std::int64_t DEFAULT_Mile_giveMilePerUnit = 10;
    static constexpr std::int64_t DEFAULT_Mile_giveMileMaxPerGame = 30;
    static constexpr std::int64_t DEFAULT_Mile_bonusFirstHigherSec = 30;
    static constexpr std::int64_t DEFAULT_Mile_bonusFirstNTimes = 1;
    static constexpr std::int64_t DEFAULT_Mile_bonusFirstMile = 10;
    // Must stay valid JSON, since callers receive this text when the client cannot answer.
    static constexpr std::string_view DEFAULT_CommonDialog_contents = R"({"isDisplay": false})";
    static constexpr bool DEFAULT_TrackingPermissionDialog_on = false;
    static constexpr std::int64_t DEFAULT_TrackingPermissionDialog_type = 0;
    static constexpr std::int64_t DEFAULT_TrackingPermissionDialog_startCount = 2;

    // isDebugBuild: the app's test mode; appVersion: the running version, as "1.4.0".
    FirebaseRemoteConfigVariables(std::unique_ptr<RemoteConfigService> client, bool isDebugBuild,
                                  std::string appVersion);
    ~FirebaseRemoteConfigVariables() override;

    // Null until a copy has run awake, so callers test it before use.
    static FirebaseRemoteConfigVariables* Instance();

    // --- accessors: the client's current value, or the default ---------------------
    std::int64_t Interstitial_retryInterval() const;
    // The integer accessors return values inside the range set in the source file, with both ends
    // included. Each call asks the client again, so two calls around a fetch may differ.
    std::int64_t Interstitial_startCount() const;
    bool Interstitial_on() const;
    // The raw JSON text. For a yes or no answer, use Voice_on_for_my_version.
    std::string Voice_on() const;
    bool ReviewRequest_on() const;
    bool ReviewRequest_iosUseApi() const;
    std::int64_t ReviewRequest_retryInterval() const;
    std::int64_t ReviewRequest_startCount() const;
    std::int64_t ReviewRequest_endCount() const;
    bool AdaptiveBanner_on() const;
    bool HQ_default_on() const;
    bool RewardVideo_on() const;
    bool Mile_on() const;
    // At least 1, so a caller may divide by it.
    std::int64_t Mile_giveUnitSec() const;
    std::int64_t Mile_giveMilePerUnit() const;
    std::int64_t Mile_giveMileMaxPerGame() const;
    std::int64_t Mile_bonusFirstHigherSec() const;
    std::int64_t Mile_bonusFirstNTimes() const;
    std::int64_t Mile_bonusFirstMile() const;
    std::string CommonDialog_contents() const;
    bool TrackingPermissionDialog_on() const;
    // Limited to 0..1000; a caller still has to handle numbers it does not know.
    std::int64_t TrackingPermissionDialog_type() const;
    std::int64_t TrackingPermissionDialog_startCount() const;

    // The value of "Voice_on": one entry per app version, or "default".
    struct Voice_Setting {
        // Compared as a whole string with the running version; "default" marks the entry used when
        // no version matches.
        std::string version;
        // An entry that names a version but leaves out "on" counts as on.
        bool on = true;
    };
    // Keeps the order of the JSON list, which matters when a version appears twice: the first one
    // is used.
    struct Voice_Settings {
        std::vector<Voice_Setting> settings;
    };
    // Throws when the text is not JSON of that shape.
    static Voice_Settings ParseVoiceSettings(const std::string& text);

    // Does not throw: unreadable settings, or a list with neither this version nor "default", give
    // false. It parses the text on each call, so keep the result if it is needed often.
    bool Voice_on_for_my_version() const;

    // Does nothing without a client. awake calls it, so reads and fetches that follow already have
    // the defaults registered.
    void SetDefaults();
    // Debug builds first set the fetch timeout to zero and then fetch with a zero duration; other
    // builds fetch with the client's current settings. An empty callback is allowed.
    void Fetch(std::function<void()> endCallBack);
    // The client's fetch callback lands here, and so does Fetch itself, with Faulted, when there
    // is no client.
    void FetchComplete(TaskState fetchTask);
    // The text FetchComplete logs: every key with its current value, CommonDialog_contents last.
    std::string Summary() const;

    bool isDebugBuild() const { return isDebugBuild_; }
    // Ownership stays with this object; the pointer may be null.
    RemoteConfigService* client() const { return client_.get(); }

    // The callback of the fetch under way. It is emptied just before it is called, so the callback
    // may itself start another fetch and set a new one.
    std::function<void()> FetchEnd;

    void awake() override;
    void update() override;

private:
    // The client's value when it lies within lo..hi, else the fallback.
    std::int64_t readLong(std::string_view key, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const;
    // Gives the fallback when there is no client or the client throws.
    bool readBool(std::string_view key, bool fallback) const;
    // Returns an owned copy, so the result does not depend on the client's storage.
    std::string readString(std::string_view key, std::string_view fallback) const;

    static engine::Ref<FirebaseRemoteConfigVariables> instance_;

    std::unique_ptr<RemoteConfigService> client_;
    bool isDebugBuild_;
    std::string appVersion_;
    // Not owned. Set in awake, and left null in a duplicate.
    engine::Scheduler* mainContext_ = nullptr;
    // True once awake has found another instance; update then skips the client.
    bool duplicate_ = false;
};

}  // namespace Velorin::Helper::Firebase
