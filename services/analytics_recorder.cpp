#include "services/analytics_recorder.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace Velorin::Helper::Firebase {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {
    if (file_.empty()) return;
    auto text = engine::Files::readText(file_);
    if (!text) return;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) lines_.emplace_back(text->substr(start, end - start));
        start = end + 1;
    }
    while (lines_.size() > kMaxLines) lines_.pop_front();
}

std::string AnalyticsRecorder::timeText() const {
    const auto t = now_ ? now_() : std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

void AnalyticsRecorder::logEvent(const std::string& name) { logEvent(name, {}); }

void AnalyticsRecorder::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json j;
    j["time"] = timeText();
    j["event"] = name;
    if (!parameters.empty()) {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [k, v] : parameters) p[k] = v;
        j["parameters"] = std::move(p);
    }
    append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsRecorder::setUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json j;
    j["time"] = timeText();
    j["user_property"] = name;
    j["value"] = value;
    append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsRecorder::append(std::string line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > kMaxLines) lines_.pop_front();
    if (file_.empty()) return;
    // The whole file is rewritten (temp file + rename): a crash never leaves half a line.
    std::string text;
    for (const auto& l : lines_) {
        text += l;
        text += '\n';
    }
    if (!engine::Files::writeTextAtomic(file_, text)) engine::Log::info("AnalyticsRecorder: could not write the record");
}

}  // namespace Velorin::Helper::Firebase
