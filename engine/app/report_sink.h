// The run report (--report FILE): JSON Lines. Components add lines of their own or fields
// of the summary; the runner writes the summary (frames, scene, seconds, and the added
// fields) as the last line. A service of the World only when a report was asked for, so
// code that reports simply skips when there is none:
//
//   if (auto* report = world()->service<engine::ReportSink>())
//       report->write({{"event", "arrived"}, {"station", id}});
//   report->addToSummary("trains", 3);
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class ReportSink {
public:
    // Kept as its text: a long run's lines take a few hundred bytes each, not a tree of
    // JSON values.
    void write(const nlohmann::ordered_json& line);
    void addToSummary(const std::string& key, nlohmann::ordered_json value) { extra_[key] = std::move(value); }

    // The runner's own fields first, then what components added (theirs do not
    // overwrite the runner's).
    nlohmann::ordered_json summary(const nlohmann::ordered_json& runnerFields) const;
    // Every line, then the summary, one JSON text per line.
    std::string text(const nlohmann::ordered_json& runnerFields) const;

private:
    std::string lines_;  // one JSON text per line
    nlohmann::ordered_json extra_ = nlohmann::ordered_json::object();
};

}  // namespace engine
