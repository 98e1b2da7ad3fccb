/*
 * Turns the options into a backend object. createSdk tries the makeSdk hook first and otherwise
 * maps the name from effectiveBackend to a class. That name is worked out anew at each call, from
 * the first source that is not empty.
 */
#include "services/ads_options.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "services/house_ads_sdk.h"
#include "services/none_ads_sdk.h"
#include "services/simulated_ads_sdk.h"

#ifndef KIVUTO_BUILD_ADS_BACKEND
#define KIVUTO_BUILD_ADS_BACKEND "house"
#endif

namespace Velorin::Helper::Ads {

void AdsOptions::applyExtraOptions(const std::map<std::string, std::string>& options) {
    // Adding 2 skips the dashes, so the second key is "ads". The dashed key wins when both are
    // present, even with an empty value, which leaves the choice to the later sources.
    for (const char* key : {kBackendOption, kBackendOption + 2})
        if (auto it = options.find(key); it != options.end()) {
            backend = it->second;
            return;
        }
}

std::string AdsOptions::buildBackend() { return KIVUTO_BUILD_ADS_BACKEND; }

std::string AdsOptions::effectiveBackend() const {
    std::string name = backend;
    if (name.empty())
        if (const char* env = std::getenv(kBackendEnvironment); env && *env) name = env;
    if (name.empty()) name = buildBackend();
    if (name.empty()) name = kHouse;
    if (name == kHouse || name == kNone || name == kSimulated) return name;
    engine::Log::warning("Ads: no backend \"", name, "\" (none, house or simulated); no ads");
    return kNone;
}

std::shared_ptr<MobileAdsSdk> AdsOptions::createSdk(engine::World& world) const {
    // A hook that returns null falls through to the named backend.
    if (makeSdk)
        if (auto sdk = makeSdk(world)) return sdk;
    const std::string name = effectiveBackend();
    if (name == kHouse) return std::make_shared<HouseAdsSdk>(world);
    if (name == kSimulated) return std::make_shared<SimulatedAdsSdk>();
    return std::make_shared<NoneAdsSdk>();
}

}  // namespace Velorin::Helper::Ads
