// What the page offers besides the canvas: vibration, opening a web page, the clipboard,
// keeping the screen on, and the options its address carries.
//
//   engine::WebPage::vibrate(30);
//   engine::WebPage::openUrl("https://example.org/");    // after the grown-up gate
//   auto args = engine::WebPage::addressOptions({"lang", "device"});   // ?lang=en -> --lang en
#pragma once
#include <string>
#include <vector>

namespace engine {

class WebPage {
public:
    // False where the browser has no vibration (desktops, some phones).
    static bool vibrate(int milliseconds);
    // A new tab, not allowed to reach back into this page.
    static bool openUrl(const std::string& url);
    static bool setClipboardText(const std::string& text);
    static void keepScreenAwake();
    // "?name=value&..." of the page's address as "--name value" pairs, for the names
    // allowed only: whoever sends a link must not be able to set up, say, an address
    // that data would go to.
    static std::vector<std::string> addressOptions(const std::vector<std::string>& allowed);
};

}  // namespace engine
