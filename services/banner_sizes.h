// The banner sizes the ads backends report for this device, in density-independent units:
// an anchored adaptive banner is 32 high on a phone, the fixed full-width one 50, and both
// are 90 on a tablet.
//
//   AdSize s = deviceAnchoredAdaptiveBannerSize(widthDp);   // {widthDp, 32} on a phone
#pragma once
#include "services/mobile_ads_sdk.h"

namespace Velorin::Helper::Ads {

inline constexpr int kPhoneBannerDp = 32, kTabletBannerDp = 90, kFixedPhoneBannerDp = 50;

AdSize deviceAnchoredAdaptiveBannerSize(int widthDp);
AdSize deviceFullWidthBannerSize();

}  // namespace Velorin::Helper::Ads
