// Developer log with one switch for the whole app. A sink may be installed (tests capture lines).
//
//   engine::Log::info("loaded ", name);
//   engine::Log::setEnabled(false);  // silence everything
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setEnabled(bool on);
    static bool enabled();
    // Replaces the sink (default: stderr); an empty function restores the default.
    static void setSink(Sink sink);
    static void write(LogLevel level, const std::string& line);

    template <class... A> static void info(const A&... a) { emit(LogLevel::Info, a...); }
    template <class... A> static void warning(const A&... a) { emit(LogLevel::Warning, a...); }
    template <class... A> static void error(const A&... a) { emit(LogLevel::Error, a...); }

private:
    template <class... A> static void emit(LogLevel level, const A&... a) {
        if (!enabled()) return;
        std::ostringstream s;
        (s << ... << a);
        write(level, s.str());
    }
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
