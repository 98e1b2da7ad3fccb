// Tells the maker's server that the app is in use: at most once in 60 minutes, when the app
// starts and each time it comes back to the foreground, one HTTP GET with the installation's
// random id, the locale's country and the version code (object "VelorinAccessLogger", made
// at start-up and kept for the run). The reply is only logged. Off unless a grown-up has
// set the server's address; the time of a send is stored before the request goes out, so a
// failed send still waits its 60 minutes.
//
//   VelorinAccessLogger::Environment env;
//   env.BASE_URL = "https://logs.example.org";   // empty: nothing is ever sent
//   env.http = std::make_unique<CurlHttpClient>();
//   node->addComponent<VelorinAccessLogger>(std::move(env));   // sends on its first frame
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/http_client.h"

namespace engine {
class PreferenceStore;
}

namespace Velorin::Helper::VelorinAccessLogger {

class VelorinAccessLogger : public engine::Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kObjectName = "VelorinAccessLogger";
    static constexpr int CONNECTION_TIMEOUT = 10;  // seconds
    static constexpr std::string_view prefKeySendLogInterval = "prefKeySendLogInterval";
    static constexpr std::string_view dateTimeStrFormat = "yyyyMMddHHmmssfff";
    static constexpr double sendLogInterval = 60.0;  // minutes
    // Paths under BASE_URL; the phone and pad addresses belong to other platforms.
    static constexpr const char* kPhoneAdFlagPath_JP = "/apps_settings/ipn/ad/KivutoJP";
    static constexpr const char* kPhoneAdFlagPath_EN = "/apps_settings/ipn/ad/KivutoEN";
    static constexpr const char* kPadAdFlagPath_JP = "/apps_settings/ipa/ad/KivutoPadJP";
    static constexpr const char* kPadAdFlagPath_EN = "/apps_settings/ipa/ad/KivutoPadEN";
    static constexpr const char* kAndroidAdFlagPath_JP = "/apps_settings/and/ad/KivutoJP";
    static constexpr const char* kAndroidAdFlagPath_EN = "/apps_settings/and/ad/KivutoEN";

    struct Environment {
        std::string BASE_URL;                 // scheme and host; empty: the log is off
        std::unique_ptr<HttpClient> http;     // none: the log is off
        engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
        Clock now;                            // none: the system clock
    };

    explicit VelorinAccessLogger(Environment env);
    ~VelorinAccessLogger() override;

    static VelorinAccessLogger* Instance();

    std::string kAndroidAdFlagURL_JP() const { return BASE_URL() + kAndroidAdFlagPath_JP; }
    std::string kAndroidAdFlagURL_EN() const { return BASE_URL() + kAndroidAdFlagPath_EN; }
    const std::string& BASE_URL() const { return baseUrl_; }

    void SendLog();
    bool checkInterval();
    void _SendLog();
    static bool isJP();
    bool sending() const { return request_ != 0; }

    // The stored form of a local time, "yyyyMMddHHmmssfff", and back; none unless the text
    // is exactly that form of a real local time.
    static std::string formatLocalTime(std::chrono::system_clock::time_point t);
    static std::optional<std::chrono::system_clock::time_point> parseLocalTime(std::string_view text);

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    engine::PreferenceStore& prefs() const;
    std::chrono::system_clock::time_point now() const;

    static engine::Ref<VelorinAccessLogger> instance_;
    std::string baseUrl_;
    std::unique_ptr<HttpClient> http_;
    engine::PreferenceStore* prefs_;
    Clock now_;
    HttpClient::RequestId request_ = 0;
    bool duplicate_ = false;
};

}  // namespace Velorin::Helper::VelorinAccessLogger
