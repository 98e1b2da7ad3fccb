#include "engine/app/report_sink.h"

namespace engine {

nlohmann::ordered_json ReportSink::summary(const nlohmann::ordered_json& runnerFields) const {
    nlohmann::ordered_json out = runnerFields.is_object() ? runnerFields : nlohmann::ordered_json::object();
    for (const auto& [key, value] : extra_.items())
        if (!out.contains(key)) out[key] = value;
    return out;
}

std::string ReportSink::text(const nlohmann::ordered_json& runnerFields) const {
    std::string out;
    // Replacing invalid UTF-8 keeps one bad string from a component from losing the report.
    const auto dumpLine = [&](const nlohmann::ordered_json& j) {
        out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out += '\n';
    };
    for (const auto& line : lines_) dumpLine(line);
    dumpLine(summary(runnerFields));
    return out;
}

}  // namespace engine
