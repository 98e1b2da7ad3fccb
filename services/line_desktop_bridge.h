// Sharing on the desktop, where no messaging app is at hand: the invitation sentence goes
// to the clipboard (for a parent to paste), and follow taps open the pages the settings
// name in the browser. The app fills the two hooks (the clipboard and URL calls live in
// engine/platform); without a clipboard, sharing is not ready.
//
//   LineDesktopBridge::Hooks hooks;
//   hooks.setClipboardText = [](const std::string& t) { return sdlSetClipboard(t); };
//   hooks.openUrl = [](const std::string& url) { return sdlOpenUrl(url); };
//   LinePlatformUtility::setBridgeFactory([=] { return std::make_unique<LineDesktopBridge>(settings, hooks); });
#pragma once
#include <functional>
#include <string>

#include "services/line_bridge.h"

namespace Velorin::Helper::Line {

struct LineSettings {
    std::string sentence = "こどもと いっしょに でんしゃあそび！ Kivuto — a toy train game for little ones.";
    // Pages opened by the follow buttons; empty: the button does nothing.
    std::string lineAddFriendUrl;
    std::string twitterUrl;
    std::string faceBookUrl;
    std::string instagramUrl;
};

class LineDesktopBridge : public LineBridge {
public:
    struct Hooks {
        std::function<bool(const std::string& text)> setClipboardText;
        std::function<bool(const std::string& url)> openUrl;
    };

    LineDesktopBridge(LineSettings settings, Hooks hooks) : settings_(std::move(settings)), hooks_(std::move(hooks)) {}

    // Only web pages are opened: a setting holding anything else is refused.
    static bool isWebAddress(const std::string& url);

    int isLineReady(void* activity) override;
    void kickLineSend(void* activity) override;
    void kickCopySentence(void* activity) override;
    void kickLineAddFriend(void* activity) override;
    void kickTwitterFollow(void* activity) override;
    void kickFaceBookFollow(void* activity) override;
    void kickInstagramFollow(void* activity) override;

private:
    void copySentence();
    void open(const std::string& url, const char* what);

    LineSettings settings_;
    Hooks hooks_;
};

}  // namespace Velorin::Helper::Line
