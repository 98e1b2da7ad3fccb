/*
 * Serves share and follow taps through the two hooks: both sentence taps meet in copySentence(),
 * the four page taps in open(). Failures leave as exceptions, which LinePlatformUtility::kick
 * catches and logs. The activity argument is ignored.
 */
#include "services/line_desktop_bridge.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "services/link_opener.h"

namespace Velorin::Helper::Line {

bool LineDesktopBridge::isWebAddress(const std::string& url) { return LinkOpener::isWebAddress(url); }

// Looks only at whether the hook is set, so 1 does not promise a copy: the clipboard can still
// refuse the sentence later.
int LineDesktopBridge::isLineReady(void*) { return hooks_.setClipboardText ? 1 : 0; }

void LineDesktopBridge::copySentence() {
    if (!hooks_.setClipboardText) throw std::runtime_error("no clipboard");
    if (!hooks_.setClipboardText(settings_.sentence)) throw std::runtime_error("the clipboard refused the sentence");
    engine::Log::info("LineDesktopBridge: sentence copied to the clipboard");
}

// An empty setting is a normal case, logged and left; the other failures throw. The messages name
// the page by its label, not its address.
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
