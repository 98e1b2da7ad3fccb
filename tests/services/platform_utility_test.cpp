/*
 * Checks how a DeviceProfile is built and what PlatformUtility concludes from it. The building
 * tests feed window size, dots per inch, locale variables and command-line options to
 * DeviceProfile::make and compare the fields. The others install a profile with setProfile and ask
 * the static questions on tablet, screen ratio and language, or send vibrations. Profile and
 * vibrator are global to the program, so each test that changes them has to put them back for the
 * next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "services/platform_utility.h"

using namespace Velorin::Kivuto;

namespace {

// Must be created before the first setProfile of a test, since it remembers the profile in force
// at that moment. Its destructor also runs when a test stops early.
struct ProfileGuard {
    DeviceProfile saved = PlatformUtility::profile();
    ~ProfileGuard() {
        PlatformUtility::setProfile(saved);
        PlatformUtility::setVibrator(nullptr);
    }
};

// Uses Android because a desktop profile is not treated as a tablet whatever its size.
DeviceProfile mobile(int w, int h, float density) {
    DeviceProfile p;
    p.platform = DeviceProfile::Platform::Android;
    p.screenWidth = w;
    p.screenHeight = h;
    p.density = density;
    return p;
}

}  // namespace

TEST(PlatformUtility, TabletAndLongScreenTests) {
    ProfileGuard guard;
    struct Case {
        DeviceProfile profile;
        bool tablet, longer;
    };
    // Same size and density as the tablet row below, so the platform alone makes the difference.
    DeviceProfile desktopTablet = mobile(1600, 2560, 2.0f);
    desktopTablet.platform = DeviceProfile::Platform::Desktop;
    // Sizes are divided by the density before the tablet test: 1080 / 2.75 is about 392.7, too
    // narrow. The long side matters as well: 960 x 480 passes while 639 x 480 fails with the same
    // short side. The ratio is long side over short side in either orientation, so 1920 x 1080
    // gives 1.777 and 960 x 480 gives 2.
    const Case cases[] = {
        {mobile(1080, 2340, 2.75f), false, true},   // phone: short side about 392.7
        {mobile(1600, 2560, 2.0f), true, false},    // tablet: 800 x 1280, ratio 1.6
        {mobile(1920, 1080, 1.0f), true, false},    // 1.777...: not longer than 16:9
        {mobile(1800, 1000, 1.0f), true, true},     // exactly 1.8 counts
        {mobile(960, 480, 1.0f), true, true},       // the smaller pair of limits
        {mobile(639, 480, 1.0f), false, false},
        {desktopTablet, false, false},              // off Android and iOS never a tablet
    };
    for (const Case& c : cases) {
        PlatformUtility::setProfile(c.profile);
        EXPECT_EQ(PlatformUtility::IsTablet(), c.tablet) << c.profile.screenWidth << "x" << c.profile.screenHeight;
        EXPECT_EQ(PlatformUtility::IsLongerThan16to9(), c.longer) << c.profile.screenWidth << "x" << c.profile.screenHeight;
    }
    PlatformUtility::setProfile(mobile(1080, 2340, 2.75f));
    EXPECT_FLOAT_EQ(PlatformUtility::ScreenScale(), 2.75f);
}

TEST(DeviceProfile, CommandLineOverridesTheWindowAndTheLocale) {
    std::string error;
    // The density comes from the dots per inch divided by 160: 192 / 160 = 1.2.
    DeviceProfile d = DeviceProfile::make({}, {1280, 720}, 192.0f, nullptr, "ja_JP.UTF-8", &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(d.platform, DeviceProfile::Platform::Desktop);
    EXPECT_EQ(d.screenWidth, 1280);
    EXPECT_FLOAT_EQ(d.density, 1.2f);
    EXPECT_EQ(d.language, "Japanese");

    // LC_ALL wins over LANG, and --lang over both.
    EXPECT_EQ(DeviceProfile::make({}, {}, 0, "en_US.UTF-8", "ja_JP.UTF-8").language, "English");
    // The option takes a language code, or the full name as on the next line.
    EXPECT_EQ(DeviceProfile::make({.lang = "ja"}, {}, 0, "en_US.UTF-8", nullptr).language, "Japanese");
    EXPECT_EQ(DeviceProfile::make({.lang = "Japanese"}, {}, 0, nullptr, nullptr).language, "Japanese");
    EXPECT_EQ(DeviceProfile::make({}, {}, 0, "", "C").language, "English");

    DeviceProfile tablet = DeviceProfile::make({.device = "tablet"}, {1280, 720}, 96.0f, nullptr, nullptr);
    EXPECT_TRUE(tablet.isMobile());
    // IsTablet reads the installed profile, not the local variable, so the profile has to be set
    // first.
    PlatformUtility::setProfile(tablet);
    EXPECT_TRUE(PlatformUtility::IsTablet());

    // Window size and dots per inch are empty here, so the numbers checked below can only come
    // from the options.
    DeviceProfile phone = DeviceProfile::make({.device = "phone", .screen = "1440x3200", .density = "3.5"}, {}, 0,
                                              nullptr, nullptr);
    EXPECT_EQ(phone.screenWidth, 1440);
    EXPECT_EQ(phone.screenHeight, 3200);
    EXPECT_FLOAT_EQ(phone.density, 3.5f);
    // There is no ProfileGuard in this test, so the tablet profile is replaced by a default one by
    // hand.
    PlatformUtility::setProfile(DeviceProfile{});
}

// Keys are accepted with or without the leading dashes, unknown keys are ignored, and an option
// that was not given stays empty.
TEST(DeviceProfile, OptionsFromTheCommandLineMap) {
    const auto o = DeviceProfile::Options::fromExtraOptions(
        {{"--device", "tablet"}, {"screen", "800x600"}, {"--lang", "ja"}, {"--other", "x"}});
    EXPECT_EQ(o.device, "tablet");
    EXPECT_EQ(o.screen, "800x600");
    EXPECT_EQ(o.density, "");
    EXPECT_EQ(o.lang, "ja");
}

TEST(DeviceProfile, BadValuesAreReportedAndLeaveTheDefaults) {
    struct Case {
        DeviceProfile::Options options;
        const char* fault;
    };
    // Covers an unknown device, a size without numbers, a zero width, a third dimension, a density
    // that is not a number or is negative, and text left over after a number. The last matters
    // because a plain prefix parse would read "2x" as 2.
    const Case cases[] = {
        {{.device = "fridge"}, "--device"},
        {{.screen = "wide"}, "--screen"},
        {{.screen = "0x100"}, "--screen"},
        {{.screen = "100x100x3"}, "--screen"},
        {{.density = "nan"}, "--density"},
        {{.density = "-2"}, "--density"},
        {{.density = "2x"}, "--density"},
    };
    for (const Case& c : cases) {
        std::string error;
        DeviceProfile p = DeviceProfile::make(c.options, {1024, 768}, 0, nullptr, nullptr, &error);
        // The message must name the option at fault, so the user can tell which one to correct.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(p.screenWidth, 1024);
        // With 0 dots per inch there is nothing to derive a density from, so 1.0 remains.
        EXPECT_FLOAT_EQ(p.density, 1.0f);
    }
}

TEST(PlatformUtility, LanguageTestIsJapaneseOnly) {
    ProfileGuard guard;
    DeviceProfile p;
    for (const char* lang : {"ja", "ja_JP.UTF-8", "JA"}) {
        p.language = DeviceProfile::languageName(lang);
        PlatformUtility::setProfile(p);
        EXPECT_TRUE(PlatformUtility::isJP()) << lang;
    }
    // "jv" shares its first letter with "ja", so the whole code has to be compared. Case and the
    // territory part do not matter, as the accepted values above show.
    for (const char* lang : {"en_GB", "fr_FR", "jv", "C"}) {
        p.language = DeviceProfile::languageName(lang);
        PlatformUtility::setProfile(p);
        EXPECT_FALSE(PlatformUtility::isJP()) << lang;
    }
}

TEST(PlatformUtility, VibrationsGoToThePlugInOrTheLog) {
    ProfileGuard guard;
    engine::LogCapture log;
    // No vibrator is installed yet, so the request ends as a log line with its length.
    PlatformUtility::VibrateVeryShort();
    EXPECT_TRUE(log.contains("Vibrate: 3 ms"));
    std::vector<int> asked;
    PlatformUtility::setVibrator([&](int ms) { asked.push_back(ms); });
    PlatformUtility::VibrateVeryShort();
    PlatformUtility::VibrateShort();
    // The two entries also show that the first call, made before the plug-in was set, is not
    // delivered later.
    EXPECT_EQ(asked, (std::vector<int>{3, 6}));
}
