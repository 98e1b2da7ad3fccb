// Lets the page's own scripts (the browser tests) ask the running program what it shows:
//
//   Module.kivutoProbe.status()        -> {"scene": "Title", "frames": 120, ...}
//   Module.kivutoProbe.locate("Canvas/StartButton")   -> [x, y] in CSS pixels, or null
//   Module.kivutoProbe.children("Canvas")              -> ["StartButton", ...]
//
// It reads; it changes nothing, and the page's scripts are the page's own (same origin).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WebProbe {
public:
    struct Hooks {
        std::function<std::string()> status;  // JSON text
        std::function<std::optional<glm::vec2>(const std::string& path)> locate;
        std::function<std::vector<std::string>(const std::string& path)> children;
    };
    explicit WebProbe(Hooks hooks);
    ~WebProbe();
    WebProbe(const WebProbe&) = delete;
    WebProbe& operator=(const WebProbe&) = delete;

    // For the page's calls.
    const char* status();
    bool locate(const char* path, float* xy);
    const char* children(const char* path);  // JSON text

private:
    Hooks hooks_;
    std::string text_;
};

}  // namespace engine
