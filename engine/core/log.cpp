#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = true;
Log::Sink g_sink;
}  // namespace

void Log::setEnabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }
void Log::setSink(Sink sink) { g_sink = std::move(sink); }

void Log::write(LogLevel level, const std::string& line) {
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
}

LogCapture::LogCapture() {
    Log::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::setSink({}); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
