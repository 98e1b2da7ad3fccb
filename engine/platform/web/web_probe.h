// Lets the page's own scripts (the browser tests) ask the running program what it shows:
//
//   Module.kivutoProbe.status()        -> {"scene": "Title", "frames": 120, ...}
//   Module.kivutoProbe.locate("Canvas/StartButton")   -> [x, y] in CSS pixels, or null
//
// It reads; it changes nothing, and the page's scripts are the page's own (same origin).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {

class WebProbe {
public:
    struct Hooks {
        std::function<std::string()> status;  // JSON text
        std::function<std::optional<glm::vec2>(const std::string& path)> locate;
    };
    explicit WebProbe(Hooks hooks);
    ~WebProbe();
    WebProbe(const WebProbe&) = delete;
    WebProbe& operator=(const WebProbe&) = delete;

    // For the page's calls.
    const char* status();
    bool locate(const char* path, float* xy);

private:
    Hooks hooks_;
    std::string status_;
};

}  // namespace engine
