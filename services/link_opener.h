// The one way from the game to a web page in the system browser. Only plain web addresses
// ("http://" or "https://" and a host, no blanks) are handed on; anything else is refused and
// logged. The program provides one on the World; without one nothing ever opens.
//
//   if (auto* links = world()->service<Velorin::Helper::LinkOpener>()) links->open(url);
//   LinkOpener opener([](const std::string& url) { return engine::Window::openUrl(url); });
//   world.provide(&opener);
#pragma once
#include <functional>
#include <string>

namespace Velorin::Helper {

class LinkOpener {
public:
    using Open = std::function<bool(const std::string& url)>;

    explicit LinkOpener(Open open) : open_(std::move(open)) {}

    // True when the address was handed to the system (what the system then does is its own).
    bool open(const std::string& url) const;

    static bool isWebAddress(const std::string& url);

private:
    Open open_;
};

}  // namespace Velorin::Helper
