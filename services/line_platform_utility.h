// The share and follow taps of the title's sharing panel, passed to the platform side
// (a LineBridge made afresh for every call). Errors there never reach the user: taps then
// do nothing and isLineReady reports true, so the button stays visible.
//
//   LinePlatformUtility::setBridgeFactory([] { return std::make_unique<LineDesktopBridge>(settings, hooks); });
//   if (!LinePlatformUtility::isLineReady()) hideShareButton();
//   LinePlatformUtility::KickCopySentence();
#pragma once
#include <functional>
#include <memory>

#include "services/line_bridge.h"

namespace Velorin::Helper::Line {

class LinePlatformUtility {
public:
    using Factory = std::function<std::unique_ptr<LineBridge>()>;

    LinePlatformUtility() = delete;

    // None: every call counts as an error on the platform side.
    static void setBridgeFactory(Factory factory);

    static bool isLineReady();
    static void KickLineSend();
    static void KickCopySentence();
    static void KickLineAddFriend();
    static void KickTwitterFollow();
    static void KickFaceBookFollow();
    static void KickInstagramFollow();

private:
    static void* getCurrentActivity();
    static std::unique_ptr<LineBridge> getAndroidUtility();
    static bool isJP();
    static void kick(void (LineBridge::*method)(void*), const char* name);
};

}  // namespace Velorin::Helper::Line
