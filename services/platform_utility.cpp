/*
 * Holds one device profile and one vibration hook for the whole run. DeviceProfile::make() builds
 * a profile from options, window, display and locale; setProfile() installs it, and the queries on
 * size, density and language read it. Until then they see a default-built profile. No lock guards
 * either value.
 */
#include "services/platform_utility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace Velorin::Kivuto {
namespace {

// The device facts are static by nature: one device per run.
DeviceProfile& current() {
    static DeviceProfile profile;
    return profile;
}
std::function<void(int)>& vibrator() {
    static std::function<void(int)> v;
    return v;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A null target means the caller does not want the faults. Otherwise they are joined with "; ", so
// one string can report several bad options.
void addError(std::string* error, const std::string& fault) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += fault;
}

// Writes the outputs only after all checks, so a refused size leaves the caller's values as they
// were. "1920x1080" gives 1920 and 1080; "1920x" has no second number, and "1920x1080p" stops
// short of the end, so both fail.
bool parseSize(std::string_view s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int a = 0, b = 0;
    auto r1 = std::from_chars(s.data(), s.data() + x, a);
    auto r2 = std::from_chars(s.data() + x + 1, s.data() + s.size(), b);
    if (r1.ec != std::errc() || r1.ptr != s.data() + x || r2.ec != std::errc() || r2.ptr != s.data() + s.size())
        return false;
    if (a <= 0 || b <= 0 || a > 100000 || b > 100000) return false;
    w = a;
    h = b;
    return true;
}

bool parseDensity(const std::string& s, float& out) {
    const std::optional<float> v = engine::parseFloat(s);
    // IsTablet() divides by the density, so zero must not get through. NaN would pass both range
    // comparisons; the finite test is what stops it.
    if (!v || !std::isfinite(*v) || *v < 0.1f || *v > 20.0f) return false;
    out = *v;
    return true;
}

}  // namespace

// A key with the leading dashes wins over the bare name, even when its value is empty. A missing
// option becomes an empty string, which make() takes as not given.
DeviceProfile::Options DeviceProfile::Options::fromExtraOptions(const std::map<std::string, std::string>& extra) {
    auto value = [&extra](const std::string& name) {
        auto it = extra.find("--" + name);
        if (it == extra.end()) it = extra.find(name);
        return it == extra.end() ? std::string() : it->second;
    };
    return {value("device"), value("screen"), value("density"), value("lang")};
}

// Matches the lowercased start of the text, so "ja_JP.UTF-8", "JA" and "Japanese" all give
// "Japanese". Text that matches no code comes back unchanged, so "German" stays "German".
std::string DeviceProfile::languageName(std::string_view codeOrName) {
    static const std::pair<const char*, const char*> names[] = {
        {"ja", "Japanese"}, {"en", "English"}, {"fr", "French"}, {"de", "German"}, {"es", "Spanish"},
        {"it", "Italian"},  {"pt", "Portuguese"}, {"zh", "Chinese"}, {"ko", "Korean"}, {"ru", "Russian"}};
    const std::string l = lower(codeOrName);
    for (const auto& [code, name] : names)
        if (l.rfind(code, 0) == 0) return name;
    return std::string(codeOrName);
}

// Works in layers: first the device preset or the real window, then the explicit screen and
// density on top. A bad value adds a fault and leaves the earlier layer in place, so a phone with
// density "abc" keeps 2.75.
DeviceProfile DeviceProfile::make(const Options& o, std::pair<int, int> windowPixels, float displayDpi,
                                  const char* lcAll, const char* langEnv, std::string* error) {
    DeviceProfile p;
    const std::string device = lower(o.device);
    if (device == "phone") {
        p.platform = Platform::Android;
        p.screenWidth = 2340;
        p.screenHeight = 1080;
        p.density = 2.75f;
    } else if (device == "tablet") {
        p.platform = Platform::Android;
        p.screenWidth = 2560;
        p.screenHeight = 1600;
        p.density = 2.0f;
    } else {
        // An unknown device is reported but still handled as a desktop.
        if (!device.empty() && device != "desktop") addError(error, "--device \"" + o.device + "\" is not desktop, phone or tablet");
        // A window without a positive size leaves the profile's default size.
        if (windowPixels.first > 0 && windowPixels.second > 0) {
            p.screenWidth = windowPixels.first;
            p.screenHeight = windowPixels.second;
        }
        // Density 1 means 160 dots per inch, so a 320 dpi display gives 2.0.
        if (displayDpi > 0 && std::isfinite(displayDpi)) p.density = displayDpi / 160.0f;
    }
    if (!o.screen.empty() && !parseSize(o.screen, p.screenWidth, p.screenHeight))
        addError(error, "--screen \"" + o.screen + "\" is not WIDTHxHEIGHT");
    if (!o.density.empty() && !parseDensity(o.density, p.density))
        addError(error, "--density \"" + o.density + "\" is not a number from 0.1 to 20");

    // LC_ALL overrides LANG, as the C library has it.
    std::string locale = lcAll && *lcAll ? lcAll : (langEnv && *langEnv ? langEnv : "");
    if (!o.lang.empty()) locale = o.lang;
    // "C" and "POSIX" name no language, so the profile keeps its default.
    if (!locale.empty() && locale != "C" && locale != "POSIX") p.language = languageName(locale);
    return p;
}

void PlatformUtility::setProfile(DeviceProfile profile) { current() = std::move(profile); }
const DeviceProfile& PlatformUtility::profile() { return current(); }
void PlatformUtility::setVibrator(std::function<void(int)> v) { vibrator() = std::move(v); }

float PlatformUtility::ScreenScale() { return current().density; }

// Compares density-independent sides, sorted so that rotation does not matter. The tablet preset
// gives 2560 / 2 = 1280 by 1600 / 2 = 800 and passes; the phone preset's short side is 1080 /
// 2.75, about 393, and fails.
bool PlatformUtility::IsTablet() {
    const DeviceProfile& p = current();
    if (!p.isMobile()) return false;
    const float scale = ScreenScale();
    const float w = static_cast<float>(p.screenWidth) / scale;
    const float h = static_cast<float>(p.screenHeight) / scale;
    const float shortSide = std::min(w, h), longSide = std::max(w, h);
    return (shortSide >= 720 && longSide >= 960) || (shortSide >= 480 && longSide >= 640);
}

bool PlatformUtility::IsLongerThan16to9() {
    const DeviceProfile& p = current();
    const float shortSide = static_cast<float>(std::min(p.screenWidth, p.screenHeight));
    const float longSide = static_cast<float>(std::max(p.screenWidth, p.screenHeight));
    // The limit lies just above 16:9, about 1.78, so a 1920x1080 screen is not longer; the phone
    // preset, 2340 / 1080 or about 2.17, is.
    return longSide / shortSide >= 1.8f;
}

// Needs the exact name that languageName() produces; a profile filled by hand with "ja" would not
// match.
bool PlatformUtility::isJP() { return current().language == "Japanese"; }

void PlatformUtility::VibrateVeryShort() { vibrate(kVeryShortMs); }
void PlatformUtility::VibrateShort() { vibrate(kShortMs); }

// Without a hook the request is only logged.
void PlatformUtility::vibrate(int ms) {
    if (vibrator())
        vibrator()(ms);
    else
        engine::Log::info("Vibrate: ", ms, " ms");
}

}  // namespace Velorin::Kivuto
