// What the app tells the advertising objects at start-up: which backend serves the ads, the
// build's unit identifiers and test settings, and the hooks into the rest of the game (the
// music, the screen). The backend comes from the command line (--ads), else $KIVUTO_ADS,
// else the build setting KIVUTO_ADS (default "house": our own content, no network).
//
//   Velorin::Helper::Ads::AdsOptions ads;
//   ads.applyExtraOptions(commandLine.extra);          // --ads none|house|simulated
//   ads.muteMusic = [] { SoundManager::Instance()->muteBGM(); };
//   Velorin::Helper::Ads::RuntimeInitializer::Register(world, std::move(ads));
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace Velorin::Helper::Ads {

class MobileAdsSdk;

// Settings of the build: one unit per ad kind and language, and the test identifiers the
// SDK and its consent service are given. The house backend reads the unit's language.
struct AdsSettings {
    std::string bannerUnitJP = "house/banner/ja";
    std::string bannerUnitEN = "house/banner/en";
    std::string interstitialUnitJP = "house/interstitial/ja";
    std::string interstitialUnitEN = "house/interstitial/en";
    std::string rewardedUnitJP = "house/rewarded/ja";
    std::string rewardedUnitEN = "house/rewarded/en";
    std::vector<std::string> testDeviceIds;
    int consentDebugGeography = 1;  // the European Economic Area
    std::vector<std::string> consentTestDeviceHashedIds;  // none: our backends know no devices

    const std::string& bannerUnit(bool japanese) const { return japanese ? bannerUnitJP : bannerUnitEN; }
    const std::string& interstitialUnit(bool japanese) const {
        return japanese ? interstitialUnitJP : interstitialUnitEN;
    }
    const std::string& rewardedUnit(bool japanese) const { return japanese ? rewardedUnitJP : rewardedUnitEN; }
};

struct AdsOptions {
    static constexpr const char* kBackendOption = "--ads";
    static constexpr const char* kBackendEnvironment = "KIVUTO_ADS";
    static constexpr const char* kHouse = "house";
    static constexpr const char* kNone = "none";
    static constexpr const char* kSimulated = "simulated";

    std::string backend;  // from the command line; empty: environment, then build
    AdsSettings settings;
    engine::PreferenceStore* prefs = nullptr;  // none: the app's shared store
    // The music while an interstitial is on screen; none: left alone.
    std::function<void()> muteMusic;
    std::function<void()> restoreMusic;
    // The screen in pixels and the bottom inset of its safe area; none: the device profile's
    // size and no inset.
    std::function<std::pair<int, int>()> screenSize;
    std::function<float()> safeAreaBottom;
    // Makes the backend (tests hand in a scripted one); none: the one `backend` names.
    std::function<std::shared_ptr<MobileAdsSdk>(engine::World&)> makeSdk;

    // Takes the backend from an options map keyed "--ads" or "ads".
    void applyExtraOptions(const std::map<std::string, std::string>& options);
    // "house", "none" or "simulated" after the command line, environment and build setting;
    // a name that is none of them gives "none" (logged), so a typing slip shows no ads.
    std::string effectiveBackend() const;
    std::shared_ptr<MobileAdsSdk> createSdk(engine::World& world) const;

    static std::string buildBackend();
};

}  // namespace Velorin::Helper::Ads
