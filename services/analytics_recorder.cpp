/*
 * Keeps a bounded log of JSON lines in memory and mirrors it to a file. The constructor feeds the
 * lines of an earlier run through push, which enforces the limits; events and user properties
 * become one JSON object each and go through append, which pushes the line and then rewrites the
 * file. bytes_ counts each kept line plus its line end, and both the trimming and the write buffer
 * rely on it.
 */
#include "services/analytics_recorder.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace Velorin::Helper::Firebase {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {
    if (file_.empty()) return;
    // A file far beyond what this recorder writes is not worth reading; the next line
    // written replaces it.
    std::string why;
    // The limit is 4 * 128 KiB = 512 KiB, looser than what is kept; push then trims a larger
    // record down to its newest lines.
    auto text = engine::Files::readText(file_, 4 * kMaxBytes, &why);
    if (!text) {
        if (engine::Files::exists(file_)) engine::Log::info("AnalyticsRecorder: ", file_.string(), " ", why, "; starting anew");
        return;
    }
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // A last line without a line end runs to the end of the text, and start then passes the
        // size and ends the loop. Blank lines are skipped below.
        if (end == std::string::npos) end = text->size();
        if (end > start) push(text->substr(start, end - start));
        start = end + 1;
    }
}

std::string AnalyticsRecorder::timeText() const {
    const auto t = now_ ? now_() : std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // UTC, to match the literal Z in the format.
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
        // A repeated parameter name keeps its last value.
        for (const auto& [k, v] : parameters) p[k] = v;
        j["parameters"] = std::move(p);
    }
    // An indent of -1 keeps the object on one line, as the file's format needs. The replace
    // handler substitutes invalid UTF-8, where the default handler would throw.
    append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsRecorder::setUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json j;
    j["time"] = timeText();
    j["user_property"] = name;
    j["value"] = value;
    append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsRecorder::push(std::string line) {
    if (line.size() > kMaxLineBytes) {
        engine::Log::info("AnalyticsRecorder: dropped a line of ", line.size(), " bytes");
        return;
    }
    bytes_ += line.size() + 1;
    lines_.push_back(std::move(line));
    // The line just added survives: at 4 KiB at most it fits both limits alone. With 500 short
    // lines held, the 501st pushes out one.
    while (lines_.size() > kMaxLines || bytes_ > kMaxBytes) {
        bytes_ -= lines_.front().size() + 1;
        lines_.pop_front();
    }
}

void AnalyticsRecorder::append(std::string line) {
    push(std::move(line));
    if (file_.empty()) return;
    // The whole file is rewritten (temp file + rename): a crash never leaves half a line.
    std::string text;
    text.reserve(bytes_);
    for (const auto& l : lines_) {
        text += l;
        text += '\n';
    }
    // After a failure the lines stay in memory, and the next append tries to write them all again.
    if (!engine::Files::writeTextAtomic(file_, text)) engine::Log::info("AnalyticsRecorder: could not write the record");
}

}  // namespace Velorin::Helper::Firebase
