#include "services/line_desktop_bridge.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/log.h"

namespace Velorin::Helper::Line {

bool LineDesktopBridge::isWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) { return url.rfind(scheme, 0) == 0; };
    const std::size_t hostAt = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (hostAt == 0 || url.size() <= hostAt) return false;
    // No blanks or control characters: the address goes to the system as one argument.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return std::isalnum(static_cast<unsigned char>(url[hostAt])) != 0;
}

int LineDesktopBridge::isLineReady(void*) { return hooks_.setClipboardText ? 1 : 0; }

void LineDesktopBridge::copySentence() {
    if (!hooks_.setClipboardText) throw std::runtime_error("no clipboard");
    if (!hooks_.setClipboardText(settings_.sentence)) throw std::runtime_error("the clipboard refused the sentence");
    engine::Log::info("LineDesktopBridge: sentence copied to the clipboard");
}

void LineDesktopBridge::open(const std::string& url, const char* what) {
    if (url.empty()) {
        engine::Log::info("LineDesktopBridge: no ", what, " page is set");
        return;
    }
    if (!isWebAddress(url)) throw std::runtime_error(std::string("the ") + what + " page is not a web address");
    if (!hooks_.openUrl) throw std::runtime_error("no way to open pages");
    if (!hooks_.openUrl(url)) throw std::runtime_error("the page could not be opened");
}

void LineDesktopBridge::kickLineSend(void*) { copySentence(); }
void LineDesktopBridge::kickCopySentence(void*) { copySentence(); }
void LineDesktopBridge::kickLineAddFriend(void*) { open(settings_.lineAddFriendUrl, "add-friend"); }
void LineDesktopBridge::kickTwitterFollow(void*) { open(settings_.twitterUrl, "Twitter"); }
void LineDesktopBridge::kickFaceBookFollow(void*) { open(settings_.faceBookUrl, "Facebook"); }
void LineDesktopBridge::kickInstagramFollow(void*) { open(settings_.instagramUrl, "Instagram"); }

}  // namespace Velorin::Helper::Line
