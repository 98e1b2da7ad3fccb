// The analytics client of this app: it keeps events and user properties as JSON lines in a
// file of the data folder, on the device only, and sends nothing anywhere.
//
//   AnalyticsRecorder rec(engine::Files::dataPath("Analytics.jsonl"));
//   rec.logEvent("disp_game", {{"stage_type", "stage4"}});
//   // {"time":"2026-12-22T23:27:12Z","event":"disp_game","parameters":{"stage_type":"stage4"}}
#pragma once
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "services/analytics_service.h"

namespace Velorin::Helper::Firebase {

class AnalyticsRecorder : public AnalyticsService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The oldest lines go first beyond either limit: the file stays small on a child's
    // device, and each save rewrites little.
    static constexpr std::size_t kMaxLines = 500;
    static constexpr std::size_t kMaxBytes = 128 * 1024;
    // No line of ours comes near this; a longer one (a damaged or foreign file) is dropped.
    static constexpr std::size_t kMaxLineBytes = 4 * 1024;

    // An empty path keeps the lines in memory only.
    explicit AnalyticsRecorder(std::filesystem::path file, Clock now = {});

    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void setUserProperty(const std::string& name, const std::string& value) override;

    const std::deque<std::string>& lines() const { return lines_; }
    // The lines' size in the file, line ends included.
    std::size_t bytes() const { return bytes_; }

private:
    void append(std::string line);
    void push(std::string line);
    std::string timeText() const;

    std::filesystem::path file_;
    Clock now_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
};

}  // namespace Velorin::Helper::Firebase
