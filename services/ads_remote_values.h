// The remote values the advertising objects read, with their built-in defaults when the
// remote configuration object is missing.
#pragma once
#include <cstdint>

#include "services/firebase_remote_config_variables.h"

namespace Velorin::Helper::Ads::remote {

using Firebase::FirebaseRemoteConfigVariables;

// The instance is looked up at each call and may be null, so this can be read before the
// configuration object exists and follows it once it does.
inline bool interstitialOn() {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->Interstitial_on() : FirebaseRemoteConfigVariables::DEFAULT_Interstitial_on;
}
// Nothing is cached: two reads can differ when the object appears between them, so code that needs
// one steady value should keep its own copy.
inline std::int64_t interstitialStartCount() {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->Interstitial_startCount() : FirebaseRemoteConfigVariables::DEFAULT_Interstitial_startCount;
}
inline std::int64_t interstitialRetryInterval() {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->Interstitial_retryInterval() : FirebaseRemoteConfigVariables::DEFAULT_Interstitial_retryInterval;
}
inline bool adaptiveBannerOn() {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->AdaptiveBanner_on() : FirebaseRemoteConfigVariables::DEFAULT_AdaptiveBanner_on;
}
// A missing object does not mean off; the built-in default decides.
inline bool rewardVideoOn() {
    auto* rc = FirebaseRemoteConfigVariables::Instance();
    return rc ? rc->RewardVideo_on() : FirebaseRemoteConfigVariables::DEFAULT_RewardVideo_on;
}

}  // namespace Velorin::Helper::Ads::remote
