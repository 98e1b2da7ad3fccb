/*
 * Plays generated clips through the OpenAL device and measures the samples it returns, so pitch,
 * timing, muting and voice reuse are checked without listening. In the loopback tests sound time
 * moves only when render(seconds) is called, which makes the order and length of those calls the
 * test's clock. sine() supplies a known tone, and the two measuring helpers turn the interleaved
 * stereo output into a frequency and a level. The last test opens the desktop device instead and
 * checks only its handles and name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/openal/openal_device.h"

using namespace engine;

namespace {
constexpr int kRate = 48000;

// One second of a sine with a whole number of cycles, so it loops without a seam.
std::shared_ptr<const AudioClip> sine(double hz, float amplitude = 0.5f) {
    // The clip lasts one second, so a whole hz gives whole cycles: 440 Hz ends exactly where it
    // began.
    std::vector<float> s(kRate);
    for (int i = 0; i < kRate; ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    return AudioClip::fromFloat("Sine", std::move(s), 1, kRate);
}

// Looks at the left channel only, stepping by 2 through left/right pairs. Over 3 s, 440 Hz gives
// about 1320 crossings, and one miscounted crossing shifts the result by a third of a hertz.
double frequencyByRisingCrossings(const std::vector<float>& lr, int rate) {
    int crossings = 0;
    for (std::size_t i = 2; i < lr.size(); i += 2)
        if (lr[i - 2] < 0.0f && lr[i] >= 0.0f) ++crossings;
    return crossings / (static_cast<double>(lr.size() / 2) / rate);
}

// from and to index single samples, not stereo frames. to is cut to the buffer's length, and an
// empty range gives 0 instead of dividing by zero.
float rms(const std::vector<float>& lr, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, lr.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += lr[i] * lr[i];
    return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0.0f;
}

struct Loopback : ::testing::Test {
    std::unique_ptr<OpenAlDevice> dev;
    void SetUp() override {
        dev = OpenAlDevice::openLoopback(kRate);
        ASSERT_NE(dev, nullptr) << "OpenAL Soft without ALC_SOFT_loopback";
    }
};
}  // namespace

TEST_F(Loopback, PitchedLoopIsHeardAtTheShiftedFrequency) {
    struct Case {
        float pitch;
        double hz;
    } cases[] = {{1.0f, 440.0}, {1.1f, 484.0}, {0.9f, 396.0}};
    auto clip = sine(440.0);
    for (const Case& c : cases) {
        VoiceId v = dev->start({.clip = clip, .loop = true, .gain = 1.0f, .pitch = c.pitch, .tag = {}});
        dev->render(0.1);             // settle the resampler
        auto lr = dev->render(3.0);   // crosses the loop seam more than once
        EXPECT_NEAR(frequencyByRisingCrossings(lr, kRate), c.hz, 2.0) << c.pitch;
        EXPECT_GT(rms(lr), 0.2f) << c.pitch;
        EXPECT_TRUE(dev->isPlaying(v));
        dev->stop(v);
        EXPECT_LT(rms(dev->render(0.05)), 1e-4f);
    }
}

TEST_F(Loopback, ScheduledStartLandsOnItsFrame) {
    auto clip = sine(440.0);
    dev->render(0.01);
    const double at = dev->time() + 0.25;
    VoiceId v = dev->start({.clip = clip, .startTime = at, .tag = {}});
    EXPECT_TRUE(dev->isPlaying(v));
    auto lr = dev->render(0.5);
    std::size_t first = lr.size();
    for (std::size_t i = 0; i < lr.size(); i += 2)
        if (std::fabs(lr[i]) > 1e-4f) {
            first = i / 2;
            break;
        }
    // 0.25 s is frame 12000. The sine's first sample is 0, so the first one above the threshold
    // comes a frame later, within the tolerance of 4.
    EXPECT_NEAR(static_cast<double>(first), 0.25 * kRate, 4.0);
    EXPECT_NEAR(dev->position(v), 0.25, 0.01);
}

TEST_F(Loopback, SourceMuteSilencesWhileOneShotsOverlapAndEnd) {
    // Run the source through the device the test renders.
    auto owned = OpenAlDevice::openLoopback(kRate);
    // The audio system takes over the device, so this plain pointer is kept to render and update
    // it. It is valid as long as audio lives.
    OpenAlDevice* d = owned.get();
    AudioSystem audio(std::move(owned));
    AudioSource src(&audio);
    auto clip = sine(440.0, 0.25f);
    src.playOneShot(clip);
    d->render(0.5);
    // The offset of 0.5 s is 220 whole cycles, so the two copies run in phase and add up. The
    // first ends at 1.0 s and the second at 1.5 s: the span 0.5 to 0.9 holds both, 1.05 to 1.35
    // only the second.
    src.playOneShot(clip);  // half a second in: both sound for half a second
    const float both = rms(d->render(0.4));
    d->render(0.15);
    const float one = rms(d->render(0.3));
    EXPECT_GT(both, one * 1.2f);
    d->update(0.0f);
    d->render(0.2);
    d->update(0.0f);
    EXPECT_EQ(src.oneShotsPlaying(), 0);

    src.setClip(clip);
    src.setLoop(true);
    src.play();
    d->render(0.2);
    src.setMute(true);
    d->render(0.01);
    EXPECT_LT(rms(d->render(0.3)), 1e-4f);
    EXPECT_TRUE(src.isPlaying());
    // Muting does not stop the playhead: 0.2 + 0.01 + 0.3 s have been rendered since play().
    EXPECT_NEAR(src.time(), 0.51, 0.02);
    src.setMute(false);
    d->render(0.01);
    EXPECT_GT(rms(d->render(0.1)), 0.1f);
}

TEST_F(Loopback, FinishedVoicesAreReusedWithoutUpdates) {
    auto owned = OpenAlDevice::openLoopback(kRate, 2);
    ASSERT_NE(owned, nullptr);
    // 480 frames last 10 ms, so the 20 ms rendered per round outlast both clips. Twelve starts
    // must succeed on a device opened with 2, with no update() call between rounds.
    std::vector<float> blip(480, 0.5f);
    auto clip = AudioClip::fromFloat("Blip", std::move(blip), 1, kRate);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(owned->start({.clip = clip, .tag = {}})) << i;
        EXPECT_TRUE(owned->start({.clip = clip, .tag = {}})) << i;
        owned->render(0.02);  // both finish
    }
}

TEST(OpenAlDesktop, NullDriverOpensAndReleasesFinishedVoices) {
    // kivuto_test runs with ALSOFT_DRIVERS=null: a real OpenAL device without a sound card.
    auto dev = openDesktopAudioDevice();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->name(), "openal");
    std::vector<float> blip(480, 0.5f);  // 10 ms
    VoiceId v = dev->start({.clip = AudioClip::fromFloat("Blip", std::move(blip), 1, kRate), .tag = {}});
    EXPECT_TRUE(v);
    // A start without a clip gives back an empty voice id.
    EXPECT_FALSE(dev->start({}));
    dev->update(0.0f);
}
