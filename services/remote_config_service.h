// What FirebaseRemoteConfigVariables needs from a remote configuration client: defaults,
// fetch, activation, typed reads and the outcome of the last fetch. Reads throw
// RemoteConfigError when a value is missing or does not convert; callers fall back.
// All continuations are delivered from poll(), on the main thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Velorin::Helper::Firebase {

class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ConfigDefault = std::variant<std::int64_t, bool, std::string>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;  // in declaration order

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};
};

struct ConfigSettings {
    std::uint64_t fetchTimeoutInMilliseconds = 0;  // 0: the client's default time-out
    std::uint64_t minimumFetchIntervalInMilliseconds = 0;
};

// How a fetch task ended, as its continuation sees it.
enum class TaskState { Completed, Faulted, Canceled };

class RemoteConfigService {
public:
    using FetchDone = std::function<void(TaskState)>;

    virtual ~RemoteConfigService() = default;

    virtual void setDefaultsAsync(const ConfigDefaults& defaults) = 0;
    // A fetch under the client's own cache rules.
    virtual void fetchAsync(FetchDone done) = 0;
    // A fetch that reuses stored values only when they are younger than maxCacheAge.
    virtual void fetchAsync(std::chrono::milliseconds maxCacheAge, FetchDone done) = 0;
    // Makes the last fetched values the ones in force.
    virtual void activateAsync() = 0;

    virtual std::int64_t getLong(const std::string& key) const = 0;
    virtual bool getBool(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;

    virtual ConfigSettings settings() const = 0;
    virtual void setSettingsAsync(const ConfigSettings& settings, std::function<void()> done) = 0;
    virtual ConfigInfo info() const = 0;

    // Called once per frame on the main thread; delivers finished work.
    virtual void poll() = 0;
};

}  // namespace Velorin::Helper::Firebase
