/*
 * Sets the node's scale outright, replacing the one it had, rather than multiplying it.
 */
#include "content/ui/ui_rect_scaler.h"

#include "presentation/fx_tweens.h"
#include "services/platform_utility.h"

namespace Velorin::Kivuto {

void UiRectScaler::start() {
    if (iPhoneXScale == 0.0f || !PlatformUtility::IsLongerThan16to9()) return;
    fx::setScale(node(), glm::vec3(iPhoneXScale));
}

}  // namespace Velorin::Kivuto
