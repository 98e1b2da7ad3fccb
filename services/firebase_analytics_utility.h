// The app's analytics calls: six events, twelve user properties and three counters of its
// own in the preference store (first boot, foreground seconds, stage-play seconds). Lives
// under the persistent root; a second copy destroys itself.
//
//   if (auto* a = FirebaseAnalyticsUtility::Instance()) a->LogEventDispGame(Define::world_id);
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/analytics_service.h"

namespace engine {
class PreferenceStore;
}

namespace Velorin::Helper::Firebase {

class FirebaseAnalyticsUtility : public engine::Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using ScreenSize = std::function<std::pair<int, int>()>;  // pixels: width, height

    static constexpr std::string_view prefKeyFirstBootDateTimeUTCStr = "prefKeyFirstBootDateTimeUTCStr";
    static constexpr std::string_view prefKeyPlayTimeSeconds = "prefKeyPlayTimeSeconds";
    static constexpr std::string_view prefKeyGamePlayTimeSeconds = "prefKeyGamePlayTimeSeconds";

    struct Environment {
        std::unique_ptr<AnalyticsService> client;
        engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
        std::string appVersion;
        ScreenSize screenSize;  // none: the aspect ratio is not reported
        Clock utcNow;           // none: the system clock
    };

    explicit FirebaseAnalyticsUtility(Environment env);
    ~FirebaseAnalyticsUtility() override;

    static FirebaseAnalyticsUtility* Instance();

    // --- events -------------------------------------------------------------------
    void LogEventCreateTrain();
    void LogEventDispTitle();
    void LogEventDispGame(const std::string& stage_type);
    void LogEventReviewRequestYes();
    void LogEventReviewRequestLater();
    void LogEventATTDialogCallback(int status);

    // --- user properties ------------------------------------------------------------
    void SetUserPropertyAppVersion();
    void SetUserPropertyAspectRatio();
    void SetUserPropertySinceFirstBoot();
    void SetUserPropertyPlayTime();
    void SetUserPropertyGamePlayTime(float sec);
    void SetUserPropertyReviewRequestYes();
    void SetUserPropertyReviewRequestLater();
    void SetUserPropertyReviewRequestNever();
    void SetUserPropertyHqOn(bool value);
    void SetUserPropertyAvailableTrainCount(int value);
    void SetUserPropertyCreatedTrainCount(int value);
    void SetUserPropertyATTStatus(int status);
    void SetUserPropertyIOSVersion(float version);

    // Adds the foreground seconds since the last resume (or creation) to the stored total.
    void SavePlayTimeSeconds();
    static std::string GetStatusString(int status);

    // A UTC time in its stored form: 100 ns ticks since 0001-01-01 plus the UTC flag 2^62.
    static std::int64_t ToBinaryUtc(std::chrono::system_clock::time_point t);
    // The ticks of a stored value (flag bits cleared); none when out of range.
    static std::optional<std::int64_t> TicksFromBinary(std::int64_t binary);
    // Shortest text that reads back as the same float: 1.6, 1.7777778.
    static std::string FloatText(float v);

    std::chrono::system_clock::time_point resumeDateTimeUTC() const { return resumeDateTimeUTC_; }

    void awake() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    engine::PreferenceStore& prefs() const;
    std::chrono::system_clock::time_point now() const;
    // A stored counter: absent or empty reads as 0; text that is not a number is logged
    // and counts as 0 as well, so the next save replaces it.
    std::int64_t readCounter(std::string_view key) const;
    void setProperty(const std::string& name, const std::string& value);

    static engine::Ref<FirebaseAnalyticsUtility> instance_;

    Environment env_;
    std::chrono::system_clock::time_point resumeDateTimeUTC_{};
    bool paused_ = false;
    bool duplicate_ = false;
};

}  // namespace Velorin::Helper::Firebase
