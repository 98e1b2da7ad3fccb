/*
 * Each call asks the stored factory for a bridge, runs one method on it and destroys it at the end
 * of that expression, so a bridge can keep no state of its own from one tap to the next.
 */
#include "services/line_platform_utility.h"

#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "services/platform_utility.h"

namespace Velorin::Helper::Line {
namespace {
// Built on first use, so a factory can be set even while other files' statics are still being
// initialised.
LinePlatformUtility::Factory& factory() {
    static LinePlatformUtility::Factory f;
    return f;
}
}  // namespace

void LinePlatformUtility::setBridgeFactory(Factory f) { factory() = std::move(f); }

void* LinePlatformUtility::getCurrentActivity() { return Kivuto::PlatformUtility::getCurrentActivity(); }

// An unset factory and one that returns null end in the same exception, so callers can use the
// result without a null test.
std::unique_ptr<LineBridge> LinePlatformUtility::getAndroidUtility() {
    std::unique_ptr<LineBridge> bridge = factory() ? factory()() : nullptr;
    if (!bridge) throw std::runtime_error("no sharing bridge on this platform");
    return bridge;
}

bool LinePlatformUtility::isJP() { return Kivuto::PlatformUtility::isJP(); }

bool LinePlatformUtility::isLineReady() {
    // Tested before any bridge is made: outside Japanese the answer is false, and the true given
    // on errors is never reached.
    if (!isJP()) return false;
    try {
        return getAndroidUtility()->isLineReady(getCurrentActivity()) == 1;
    } catch (const std::exception& e) {
        engine::Log::warning("LinePlatformUtility.isLineReady: ", e.what());
        return true;
    }
}

// The member pointer still dispatches virtually, so the override of the bridge runs. Only
// exceptions derived from std::exception are caught, which is what a bridge must throw.
void LinePlatformUtility::kick(void (LineBridge::*method)(void*), const char* name) {
    try {
        (getAndroidUtility().get()->*method)(getCurrentActivity());
    } catch (const std::exception& e) {
        engine::Log::warning("LinePlatformUtility.", name, ": ", e.what());
    }
}

void LinePlatformUtility::KickLineSend() { kick(&LineBridge::kickLineSend, "KickLineSend"); }
void LinePlatformUtility::KickCopySentence() { kick(&LineBridge::kickCopySentence, "KickCopySentence"); }
void LinePlatformUtility::KickLineAddFriend() { kick(&LineBridge::kickLineAddFriend, "KickLineAddFriend"); }
void LinePlatformUtility::KickTwitterFollow() { kick(&LineBridge::kickTwitterFollow, "KickTwitterFollow"); }
void LinePlatformUtility::KickFaceBookFollow() { kick(&LineBridge::kickFaceBookFollow, "KickFaceBookFollow"); }
void LinePlatformUtility::KickInstagramFollow() { kick(&LineBridge::kickInstagramFollow, "KickInstagramFollow"); }

}  // namespace Velorin::Helper::Line
