// Device facts the game adapts to (screen scale, tablet, long screen, language) and the two
// vibration lengths. The facts come from a device profile the app sets at start-up: the
// window and display, overridable from the command line (--device, --screen, --density,
// --lang) and, for the language, the locale (LC_ALL, else LANG).
//
//   auto options = DeviceProfile::Options::fromExtraOptions(commandLine.extra);
//   DeviceProfile p = DeviceProfile::make(options, {1280, 720}, 96.0f, getenv("LC_ALL"), getenv("LANG"), &error);
//   PlatformUtility::setProfile(p);
//   PlatformUtility::setVibrator([&](int ms) { pad.rumble(ms); });   // none: logged
//   if (PlatformUtility::IsTablet()) zoom = 8.9f;
//   if (Define::isVibOn()) PlatformUtility::VibrateVeryShort();     // callers test the setting
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Velorin::Kivuto {

struct DeviceProfile {
    enum class Platform { Desktop, Android, iOS };

    // The command-line values as given; empty means not given.
    struct Options {
        std::string device;   // "desktop", "phone" or "tablet" (the two latter behave as Android)
        std::string screen;   // "WIDTHxHEIGHT" in pixels
        std::string density;  // physical pixels per density-independent pixel
        std::string lang;     // "ja", "ja_JP.UTF-8", "Japanese", "en", ...

        // From a command-line map keyed "--device" or "device" (and so on).
        static Options fromExtraOptions(const std::map<std::string, std::string>& extra);
    };

    Platform platform = Platform::Desktop;
    int screenWidth = 1280;   // pixels
    int screenHeight = 720;
    float density = 1.0f;     // 1.0 at 160 dots per inch
    std::string language = "English";  // the system language by its English name

    bool isMobile() const { return platform != Platform::Desktop; }

    // The profile of this run. windowPixels and displayDpi describe the desktop window
    // (a dpi of 0 or less: unknown, density 1). Values that cannot be read are left at
    // what the device and window give, with the faults joined into *error.
    static DeviceProfile make(const Options& options, std::pair<int, int> windowPixels, float displayDpi,
                              const char* lcAll, const char* langEnv, std::string* error = nullptr);
    // "Japanese" for a code or name starting with "ja", and so on; unknown codes as given.
    static std::string languageName(std::string_view codeOrName);
};

class PlatformUtility {
public:
    PlatformUtility() = delete;

    static constexpr int kVeryShortMs = 3;
    static constexpr int kShortMs = 6;

    static void setProfile(DeviceProfile profile);
    static const DeviceProfile& profile();
    // Vibrates for a number of milliseconds; none: the request is logged.
    static void setVibrator(std::function<void(int ms)> vibrator);

    // No Android activity exists off Android.
    static void* getCurrentActivity() { return nullptr; }
    static float ScreenScale();
    static bool IsTablet();
    static bool IsLongerThan16to9();
    static bool isJP();
    static void VibrateVeryShort();
    static void VibrateShort();

private:
    static void vibrate(int ms);
};

}  // namespace Velorin::Kivuto
