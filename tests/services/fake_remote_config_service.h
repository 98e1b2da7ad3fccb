// A scripted remote configuration client for tests: values by key, a chosen fetch outcome,
// reads that can be made to fail, and a record of the calls made.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "services/remote_config_service.h"

namespace Velorin::Helper::Firebase {

// Callbacks are never run inside the call that takes them; they wait in ready until poll(), as
// with a real asynchronous client. The defaults are only recorded: reads look at values alone.
struct FakeRemoteConfigService : RemoteConfigService {
    ConfigDefaults defaults;
    std::map<std::string, std::string> values;
    bool failReads = false;
    ConfigSettings currentSettings{5000, 1234};
    ConfigInfo currentInfo{LastFetchStatus::Success, FetchFailureReason::None, {}};
    TaskState outcome = TaskState::Completed;
    std::vector<std::string> calls;
    std::deque<std::function<void()>> ready;

    void setDefaultsAsync(const ConfigDefaults& d) override { defaults = d; }
    void fetchAsync(FetchDone done) override {
        calls.push_back("fetch");
        // The outcome is read when the callback runs, so a test may still change it between the
        // fetch and the next poll.
        ready.push_back([this, done] { done(outcome); });
    }
    void fetchAsync(std::chrono::milliseconds maxAge, FetchDone done) override {
        calls.push_back("fetch maxAge=" + std::to_string(maxAge.count()));
        ready.push_back([this, done] { done(outcome); });
    }
    void activateAsync() override { calls.push_back("activate"); }
    // The typed getters all go through here, so failReads makes every one of them throw, and a key
    // missing from values throws too.
    const std::string& read(const std::string& key) const {
        if (failReads) throw RemoteConfigError("client failure");
        auto it = values.find(key);
        if (it == values.end()) throw RemoteConfigError("no value");
        return it->second;
    }
    std::int64_t getLong(const std::string& key) const override { return std::stoll(read(key)); }
    bool getBool(const std::string& key) const override {
        const std::string& v = read(key);
        if (v != "true" && v != "false") throw RemoteConfigError("not a boolean");
        return v == "true";
    }
    std::string getString(const std::string& key) const override { return read(key); }
    ConfigSettings settings() const override { return currentSettings; }
    void setSettingsAsync(const ConfigSettings& s, std::function<void()> done) override {
        calls.push_back("settings timeout=" + std::to_string(s.fetchTimeoutInMilliseconds) +
                        " interval=" + std::to_string(s.minimumFetchIntervalInMilliseconds));
        // The new settings hold at once, but the caller hears of it only at the next poll.
        currentSettings = s;
        ready.push_back(std::move(done));
    }
    ConfigInfo info() const override { return currentInfo; }
    void poll() override {
        // The queue is moved out first, so a callback that starts another request adds to a fresh
        // queue, served by the next poll, and does not disturb this loop.
        auto batch = std::move(ready);
        ready.clear();
        for (auto& f : batch) f();
    }
};

}  // namespace Velorin::Helper::Firebase
