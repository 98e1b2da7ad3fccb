// Our remote configuration client: one JSON object of key -> value fetched over HTTP(S),
// kept in the data folder, activated on request. A failed fetch leaves the values in force.
//
//   RemoteConfigClient client({.url = url, .cacheFile = engine::Files::dataPath("RemoteConfig.json"),
//                              .http = std::make_unique<CurlHttpClient>()});
//   client.setDefaultsAsync({{"Mile_on", true}});
//   client.fetchAsync([&](TaskState s) { if (client.info().lastFetchStatus == LastFetchStatus::Success)
//                                            client.activateAsync(); });
//   every frame: client.poll();
//
// Values arrive as JSON: strings are kept as they are, numbers and booleans by their JSON
// text, objects and arrays as compact JSON text. Reads convert on demand.
#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/http_client.h"
#include "services/remote_config_service.h"

namespace Velorin::Helper::Firebase {

class RemoteConfigClient : public RemoteConfigService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Used for a time-out setting of 0.
    static constexpr std::uint64_t kDefaultFetchTimeoutMs = 10'000;
    // Stored values younger than this satisfy an ordinary fetch without asking the server.
    static constexpr std::uint64_t kDefaultMinimumFetchIntervalMs = 60 * 60 * 1000;
    // How long a server that answered "too many requests" is left alone.
    static constexpr std::chrono::seconds kThrottleTime{60};

    struct Options {
        std::string url;                  // empty: every fetch fails at once
        std::filesystem::path cacheFile;  // empty: nothing is kept between runs
        std::unique_ptr<Helper::HttpClient> http;
        Clock now;                        // empty: the system clock
    };

    explicit RemoteConfigClient(Options options);
    ~RemoteConfigClient() override;

    void setDefaultsAsync(const ConfigDefaults& defaults) override;
    void fetchAsync(FetchDone done) override;
    void fetchAsync(std::chrono::milliseconds maxCacheAge, FetchDone done) override;
    void activateAsync() override;

    std::int64_t getLong(const std::string& key) const override;
    bool getBool(const std::string& key) const override;
    std::string getString(const std::string& key) const override;

    ConfigSettings settings() const override { return settings_; }
    void setSettingsAsync(const ConfigSettings& settings, std::function<void()> done) override;
    ConfigInfo info() const override { return info_; }

    void poll() override;

    // The raw text in force for a key (active value, else default); none when unknown.
    std::optional<std::string> rawValue(const std::string& key) const;
    bool fetchInFlight() const { return busy_; }

    // Reads one JSON object into key -> value text; none when the text is not an object.
    static std::optional<std::map<std::string, std::string>> parseValues(const std::string& json);

private:
    void startFetch(std::chrono::milliseconds maxCacheAge, FetchDone done);
    void onResponse(const Helper::HttpResponse& response);
    void completeAll(TaskState state);
    void loadCache();
    void saveCache() const;
    std::chrono::system_clock::time_point now() const;

    Options options_;
    ConfigSettings settings_{0, kDefaultMinimumFetchIntervalMs};
    ConfigInfo info_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    std::optional<std::chrono::system_clock::time_point> activeFetchTime_;
    std::optional<std::chrono::system_clock::time_point> fetchedTime_;
    bool busy_ = false;  // a fetch is under way; later fetches join it
    Helper::HttpClient::RequestId request_ = 0;
    std::vector<FetchDone> waiting_;  // continuations of the fetch in flight
    std::deque<std::function<void()>> ready_;  // delivered by the next poll
};

}  // namespace Velorin::Helper::Firebase
