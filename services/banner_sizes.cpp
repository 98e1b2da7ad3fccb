/*
 * Picks banner sizes by device class: the adaptive size passes the caller's width through
 * unchanged, the fixed one carries AdSize::kFullWidth in its place.
 */
#include "services/banner_sizes.h"

#include "services/platform_utility.h"

namespace Velorin::Helper::Ads {

using Velorin::Kivuto::PlatformUtility;

AdSize deviceAnchoredAdaptiveBannerSize(int widthDp) {
    return {widthDp, PlatformUtility::IsTablet() ? kTabletBannerDp : kPhoneBannerDp};
}

AdSize deviceFullWidthBannerSize() {
    return {AdSize::kFullWidth, PlatformUtility::IsTablet() ? kTabletBannerDp : kFixedPhoneBannerDp};
}

}  // namespace Velorin::Helper::Ads
