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
    // On a phone or tablet (a touch screen is the main pointer): --device, --screen (the
    // page's size in drawing pixels) and --density (drawing pixels per CSS pixel, which
    // browsers size like Android's 160 dpi unit), so the game lays itself out for the
    // device in the hand. Nothing on a computer: its window is measured as on the desktop.
    static std::vector<std::string> touchDeviceOptions(float maxPixelRatio);
};

}  // namespace engine
