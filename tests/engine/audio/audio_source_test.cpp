/*
 * Drives audio clips, sources and the null device by hand-stepped frames, so timing is exact and
 * no sound hardware is needed. The fixture installs an AudioSystem over a NullAudioDevice into a
 * World and hangs one source on a node called Music. Calls on the source become voice requests on
 * the device, frames move the audio clock on, and the tests read the result back from both ends:
 * playing state and position from the source, gains, voice counts and recorded requests from the
 * device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
// Makes a mono clip of constant level. At the default rate of 1000 one frame is a millisecond, so
// 0.35 s becomes 350 frames and clip lengths line up with the 0.1 s steps.
std::shared_ptr<const AudioClip> tone(const char* name, float seconds, int rate = 1000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate), 0.25f);
    return AudioClip::fromFloat(name, std::move(s), 1, rate);
}

// Member order matters: members die in reverse, so the world and its sources go before the audio
// system they play through. The device belongs to the system, and dev is only a borrowed view of
// it.
struct SourceOnNullDevice : ::testing::Test {
    NullAudioDevice* dev = nullptr;
    std::unique_ptr<AudioSystem> audio;
    World world;
    Node* node = nullptr;
    AudioSource* src = nullptr;
    void SetUp() override {
        auto d = std::make_unique<NullAudioDevice>();
        // The pointer must be taken before the move, which leaves d empty.
        dev = d.get();
        audio = std::make_unique<AudioSystem>(std::move(d));
        world.install(audio.get());
        node = world.sceneRoot().addChild("Music");
        src = node->addComponent<AudioSource>();
    }
    void TearDown() override { world.uninstall(audio.get()); }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
};
}  // namespace

TEST(AudioClip, RejectsImpossibleLayoutsAndCleansSamples) {
    LogCapture log;
    EXPECT_EQ(AudioClip::fromFloat("a", {0.f, 0.f, 0.f}, 2, 48000), nullptr);  // half a frame
    EXPECT_EQ(AudioClip::fromFloat("b", {0.f}, 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::fromFloat("c", {0.f}, 1, 0), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
    auto c = AudioClip::fromFloat("d", {NAN, 2.f, -3.f, 0.5f}, 2, 4);
    ASSERT_NE(c, nullptr);
    // Cleaned, then held as 16 bits: NaN silent, the rest clipped to full scale.
    const auto held = c->pcm();
    // Scaling is by 32767 with rounding, so 0.5 gives 16383.5 and is held as 16384. Reading
    // divides by 32768, which brings back exactly 0.5.
    EXPECT_EQ(std::vector<std::int16_t>(held.begin(), held.end()), (std::vector<std::int16_t>{0, 32767, -32767, 16384}));
    EXPECT_FLOAT_EQ(c->sample(3), 0.5f);
    // Four samples in two channels are two frames, and at 4 frames a second that is 0.5 s.
    EXPECT_FLOAT_EQ(c->length(), 0.5f);
    const std::int16_t pcm[] = {-32768, 16384};
    EXPECT_EQ(AudioClip::fromInt16("e", pcm, 1, 8000)->floatSamples(), (std::vector<float>{-1.f, 0.5f}));
}

TEST_F(SourceOnNullDevice, OneShotsOverlapOnOneSourceAndEnd) {
    auto clip = tone("Pop", 0.35f);
    src->playOneShot(clip);
    frames(1);
    src->playOneShot(clip);
    src->playOneShot(clip);
    EXPECT_EQ(src->oneShotsPlaying(), 3);
    EXPECT_FALSE(src->isPlaying());  // one-shots are not the set clip
    frames(3);                       // first one ends at 0.35 s, the others at 0.45 s
    EXPECT_EQ(src->oneShotsPlaying(), 2);
    frames(1);
    EXPECT_EQ(src->oneShotsPlaying(), 0);
    // Requests are a history, not a list of live voices: all three remain after the sounds have
    // ended.
    ASSERT_EQ(dev->requests().size(), 3u);
    EXPECT_EQ(dev->requests()[0].tag, "Music");
    EXPECT_EQ(dev->requests()[0].clip, "Pop");
}

TEST_F(SourceOnNullDevice, OneShotSlotsRecycleOldestWhenFull) {
    // Ten seconds is far longer than the test runs, so a slot can only come free by being taken
    // over.
    auto clip = tone("Tick", 10.f);
    for (int i = 0; i < AudioSource::kOneShotSlots + 3; ++i) src->playOneShot(clip);
    EXPECT_EQ(src->oneShotsPlaying(), AudioSource::kOneShotSlots);
    EXPECT_EQ(dev->activeVoices(), AudioSource::kOneShotSlots);
}

TEST_F(SourceOnNullDevice, LoopingClipKeepsPlayingAndPositionWraps) {
    src->setClip(tone("Loop", 1.0f));
    src->setLoop(true);
    src->setPitch(2.0f);
    src->play();
    frames(13);  // 1.3 s at double speed is 2.6 s of clip
    EXPECT_TRUE(src->isPlaying());
    // The position is taken modulo the clip length: 2.6 s into a 1 s loop is 0.6 s.
    EXPECT_NEAR(src->time(), 0.6f, 1e-3f);
    src->setLoop(false);
    // With looping off, 0.3 s at double speed moves from 0.6 to 1.2, past the end at 1.0, so the
    // clip stops.
    frames(3);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceOnNullDevice, ScheduledStartWaitsForTheAudioClock) {
    src->setClip(tone("BGM", 5.0f));
    frames(2);
    // The clock stands at 0.2, so the start falls at 0.7. Four frames later it is 0.6 and the
    // position is still 0; at 0.8 the clip is 0.1 s in.
    src->playScheduled(audio->time() + 0.5);
    EXPECT_TRUE(src->isPlaying());  // scheduled counts as playing
    frames(4);
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    frames(2);
    EXPECT_NEAR(src->time(), 0.1f, 1e-4f);
    EXPECT_NEAR(dev->requests().back().startTime, 0.7, 1e-6);
}

TEST_F(SourceOnNullDevice, MuteSilencesWithoutStoppingAndVolumeReachesOneShots) {
    src->setClip(tone("Run", 5.0f));
    src->setVolume(0.7f);
    src->play();
    src->playOneShot(tone("Pop", 5.0f), 0.5f);
    src->setMute(true);
    frames(5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
    EXPECT_EQ(dev->gain(VoiceId{1, 1}), 0.0f);  // the set clip took the first voice
    EXPECT_EQ(dev->gain(VoiceId{2, 1}), 0.0f);
    src->setMute(false);
    EXPECT_FLOAT_EQ(dev->gain(VoiceId{1, 1}), 0.7f);
    // A one-shot's own volume multiplies the source's: 0.7 * 0.5 = 0.35. No frame runs after
    // unmuting, so gain changes must reach the device at once.
    EXPECT_FLOAT_EQ(dev->gain(VoiceId{2, 1}), 0.35f);
    src->setVolume(3.0f);
    EXPECT_FLOAT_EQ(dev->gain(VoiceId{1, 1}), 1.0f);
}

TEST_F(SourceOnNullDevice, NewClipReplacesThePlayingOneAndStopEndsAll) {
    auto a = tone("A", 5.0f);
    src->setClip(a);
    src->play();
    src->setClip(a);  // same clip: keeps playing
    EXPECT_TRUE(src->isPlaying());
    src->setClip(tone("B", 5.0f));
    EXPECT_FALSE(src->isPlaying());
    src->play();
    src->playOneShot(a);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(dev->activeVoices(), 0);
}

TEST_F(SourceOnNullDevice, DestroyedOrDisabledSourceFallsSilent) {
    src->setClip(tone("A", 5.0f));
    src->play();
    // Deactivation silences in the call itself, while destroy() below takes effect only when a
    // frame has run.
    node->setActive(false);
    EXPECT_EQ(dev->activeVoices(), 0);
    node->setActive(true);
    src->play();
    src->playOneShot(tone("B", 5.0f));
    node->destroy();
    frames(1);
    EXPECT_EQ(dev->activeVoices(), 0);
}

TEST(AudioSource, OutlivingItsSystemIsHarmless) {
    auto src = std::make_unique<AudioSource>(nullptr);
    {
        // The system dies at the closing brace while the source lives on, so the calls after it
        // must find no system and do nothing.
        AudioSystem audio;
        src = std::make_unique<AudioSource>(&audio);
        src->setClip(tone("A", 1.0f));
        src->play();
        EXPECT_TRUE(src->isPlaying());
    }
    src->play();
    src->playOneShot(tone("B", 1.0f));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 0);
}

TEST(NullAudioDevice, StaleIdsNeverReachANewVoice) {
    NullAudioDevice dev(1);
    auto clip = tone("A", 1.0f);
    VoiceId first = dev.start({.clip = clip, .tag = {}});
    dev.stop(first);
    // The device has a single voice, so this start reuses the one just stopped. The old id must no
    // longer match it, or setGain(first) would mute the new sound.
    VoiceId second = dev.start({.clip = clip, .gain = 0.5f, .tag = {}});
    EXPECT_FALSE(dev.isPlaying(first));
    dev.setGain(first, 0.0f);
    EXPECT_FLOAT_EQ(dev.gain(second), 0.5f);
    EXPECT_FALSE(dev.start({.clip = clip, .tag = {}}));  // no voice free
    EXPECT_FALSE(dev.start({}));              // no clip
    EXPECT_EQ(dev.requests().size(), 4u);     // every ask is recorded
}
