// Log with one switch for the developer lines. Warnings and errors always get through, so a
// build with the developer log off still says on stderr what went wrong; a sink may be
// installed (tests capture lines). Any thread may write; lines reach the sink one at a time.
//
//   engine::Log::info("loaded ", name);                    // developer line
//   engine::Log::warning("could not write ", path);        // always
//   engine::Log::developer(LogLevel::Warning, "...");      // developer line at any level
//   engine::Log::setEnabled(false);  // silence the developer lines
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

    // The developer lines' switch; warnings and errors ignore it.
    static void setEnabled(bool on);
    static bool enabled();
    // Replaces the sink (default: stderr); an empty function restores the default.
    static void setSink(Sink sink);
    static void write(LogLevel level, const std::string& line);

    template <class... A> static void info(const A&... a) { developer(LogLevel::Info, a...); }
    template <class... A> static void warning(const A&... a) { write(LogLevel::Warning, text(a...)); }
    template <class... A> static void error(const A&... a) { write(LogLevel::Error, text(a...)); }
    // A line meant for the developer only, whatever its level: dropped while switched off.
    template <class... A> static void developer(LogLevel level, const A&... a) {
        if (enabled()) write(level, text(a...));
    }

private:
    template <class... A> static std::string text(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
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
