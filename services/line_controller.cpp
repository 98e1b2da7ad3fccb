/*
 * Forwards the panel's share and follow taps, and its readiness question, to the static
 * LinePlatformUtility, which catches and logs the bridge's errors, so the actions here return
 * nothing. Opening and closing only switch the active state of this component's node.
 */
#include "services/line_controller.h"

#include "engine/core/node.h"
#include "services/line_platform_utility.h"

namespace Velorin::Helper::Line {

bool LineController::isLineReady() const { return LinePlatformUtility::isLineReady(); }
void LineController::ActionOpen() { node()->setActive(true); }
void LineController::ActionClose() { node()->setActive(false); }
void LineController::ActionLineSend() { LinePlatformUtility::KickLineSend(); }
void LineController::ActionCopySentence() { LinePlatformUtility::KickCopySentence(); }
void LineController::ActionLineAddFriend() { LinePlatformUtility::KickLineAddFriend(); }
void LineController::ActionTwitterFollow() { LinePlatformUtility::KickTwitterFollow(); }
void LineController::ActionFaceBookFollow() { LinePlatformUtility::KickFaceBookFollow(); }
void LineController::ActionInstagramFollow() { LinePlatformUtility::KickInstagramFollow(); }

}  // namespace Velorin::Helper::Line
