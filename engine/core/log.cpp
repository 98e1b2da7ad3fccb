/*
 * Hands finished lines to the installed sink or, without one, to stderr. LogCapture occupies the
 * single sink slot for as long as it lives.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
Log::Sink g_sink;
// Lines may come from other threads (SDK callbacks); one at a time reaches the sink.
std::recursive_mutex g_mutex;
}  // namespace

void Log::setEnabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }
void Log::setSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::write(LogLevel level, const std::string& line) {
    // Held while the sink runs; being recursive, it lets a sink log from the same thread without
    // deadlock.
    std::lock_guard lock(g_mutex);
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
// The sink points at this object, so it must go before lines_ does. Output returns to stderr, not
// to a sink installed earlier.
LogCapture::~LogCapture() { Log::setSink({}); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
