// A placeholder component of the tracking-permission dialog's helpers: the platform that
// asks for tracking permission would hang its bridge here. It does nothing on this one.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Helper::ATTDialog {

class ATTPlatformUtility : public engine::Component {};

}  // namespace Velorin::Helper::ATTDialog
