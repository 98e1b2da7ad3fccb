#include "engine/app/report_sink.h"

namespace engine {
namespace {

// Replacing invalid UTF-8 keeps one bad string from a component from losing the report.
void appendLine(std::string& out, const nlohmann::ordered_json& j) {
    out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out += '\n';
}

}  // namespace

void ReportSink::write(const nlohmann::ordered_json& line) { appendLine(lines_, line); }

nlohmann::ordered_json ReportSink::summary(const nlohmann::ordered_json& runnerFields) const {
    nlohmann::ordered_json out = runnerFields.is_object() ? runnerFields : nlohmann::ordered_json::object();
    for (const auto& [key, value] : extra_.items())
        if (!out.contains(key)) out[key] = value;
    return out;
}

std::string ReportSink::text(const nlohmann::ordered_json& runnerFields) const {
    std::string out = lines_;
    appendLine(out, summary(runnerFields));
    return out;
}

}  // namespace engine
