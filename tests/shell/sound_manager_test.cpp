/*
 * Drives the sound manager against an audio device that records each play request, and checks
 * which clips were asked for, when, and under which settings. The fixture builds one manager with
 * a silent clip in every slot; the tests call it, advance the world in steps of 1/60 s and count
 * the requests by clip name. Delays and repeats therefore follow simulated time, and checks depend
 * on the number of frames run. The music, effects and voice switches and the device profile are
 * global, so tests set them before the calls they affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "content/sound/sound_bank.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/preference_store.h"
#include "services/fake_remote_config_service.h"
#include "services/firebase_remote_config_variables.h"
#include "services/platform_utility.h"
#include "shell/data_folder_test.h"
#include "shell/define.h"
#include "shell/sound_manager.h"

using namespace Velorin::Kivuto;
namespace fs = std::filesystem;
using Velorin::Helper::Firebase::FakeRemoteConfigService;
using Velorin::Helper::Firebase::FirebaseRemoteConfigVariables;

namespace {

constexpr float kDt = 1.0f / 60;

// A clip of the given length named after its slot.
SoundManager::Clip clipOf(std::string_view name, float seconds = 0.5f) {
    // The samples are all zero: 0.5 s at 8000 Hz is 4000 of them, in one channel. Only the name
    // and the length matter to the tests.
    return engine::AudioClip::fromFloat(std::string(name), std::vector<float>(static_cast<std::size_t>(seconds * 8000)),
                                        1, 8000);
}

class SoundManagerTest : public DataFolderTest {
protected:
    engine::World world;
    // Declared after the world, so it is destroyed before it. TearDown has to uninstall it first,
    // or the world would be left with a pointer to a destroyed system.
    engine::AudioSystem audio{std::make_unique<engine::NullAudioDevice>()};
    SoundManager* sm = nullptr;
    // Read when the fixture is constructed, before a test can change the profile through
    // japanese(), and put back in TearDown.
    DeviceProfile savedProfile = PlatformUtility::profile();

    void SetUp() override {
        DataFolderTest::SetUp();
        world.install(&audio);
        engine::Node* n = world.persistentRoot().addChild("SoundManager");
        n->addComponent<engine::AudioSource>(&audio);
        sm = n->addComponent<SoundManager>();
        // Each clip carries its slot's name, so a request on the device tells which slot was
        // played. The zoom-in clip is shorter because the repeat test counts how often it fits
        // into a second.
        sm->setClips([](std::string_view name) { return clipOf(name, name == "SE302_game_zoomin" ? 0.25f : 0.5f); });
        frames(1);  // its start: the effects and train-run players
    }
    void TearDown() override {
        world.uninstall(&audio);
        PlatformUtility::setProfile(savedProfile);
        DataFolderTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    // The cast holds because the fixture creates its audio system with a NullAudioDevice.
    engine::NullAudioDevice& device() { return static_cast<engine::NullAudioDevice&>(audio.device()); }
    // Counts over the device's whole request list, so results add up through a test until
    // clearRequests() is called.
    int played(std::string_view clip) {
        const auto& r = device().requests();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.clip == clip; }));
    }
    void japanese(bool on) {
        DeviceProfile p;
        p.language = on ? "Japanese" : "English";
        PlatformUtility::setProfile(p);
    }
};

}  // namespace

namespace {
// A tune that takes `steps` slices of about a millisecond each to make.
struct SlowTune : SoundJob {
    int steps, done = 0;
    explicit SlowTune(int s) : steps(s) {}
    // Spins on the real clock, because world time does not move during a call. With steps = 3 it
    // returns false, false, true; true means the tune is finished and can be taken.
    bool step() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < until) {
        }
        return ++done >= steps;
    }
    SoundBank::Clip take() override { return clipOf("BGM_game_loop", 2.0f); }
};
}  // namespace

// Whether the bank makes the tune within the delay or the delay runs out first, the tune
// starts half a second after it was asked for, and listeners hear of it at once.
TEST_F(SoundManagerTest, TuneStillToBeMadeStartsWhenItsDelayIsOver) {
    // A manager of its own, filled from the bank alone.
    world.persistentRoot().find("SoundManager")->destroy();
    // The removal takes effect in this frame. Without it the manager made below would count as a
    // second one and remove its own node. The fixture's sm must not be used in this test from here
    // on.
    frames(1);
    // Three slices are a few milliseconds of work and 200 are at least 200 ms, to cover a short
    // and a long making time.
    for (int steps : {3, 200}) {
        SCOPED_TRACE(testing::Message() << steps << " slices");
        auto bank = std::make_shared<SoundBank>();
        // The bank is given a function that creates the job, not a finished clip, so the tune
        // still has to be worked through in steps when it is asked for.
        bank->add({"BGM_game_loop", [steps] { return std::make_unique<SlowTune>(steps); }}, SoundBank::When::Wanted);
        engine::Node* n = world.persistentRoot().addChild("Manager");
        n->addComponent<engine::AudioSource>(&audio);
        auto* manager = n->addComponent<SoundManager>();
        manager->setBank(bank);
        world.frame(kDt);
        std::vector<std::string> heard;
        manager->addListener([&](std::string_view clip) { heard.emplace_back(clip); });
        // Both rounds use the same clip name, so the first round's request must be cleared or the
        // count of 1 below would fail in the second.
        device().clearRequests();
        const double askedAt = device().time();
        manager->playBGM("BGM_game_loop");
        EXPECT_EQ(heard, std::vector<std::string>{"BGM_game_loop"});
        manager->playBGM("BGM_game_loop");
        EXPECT_EQ(heard.size(), 1u) << "asked again while on its way: nothing new";
        // 40 frames are about 0.67 s, enough to get past the half-second delay.
        frames(40);
        EXPECT_TRUE(bank->ready("BGM_game_loop"));
        ASSERT_EQ(played("BGM_game_loop"), 1);
        const auto& req = device().requests().back();
        EXPECT_TRUE(req.loop);
        // One frame of tolerance, since a start that waits for the tune or the delay can fall on a
        // frame boundary.
        EXPECT_NEAR(req.startTime - askedAt, 0.5, kDt + 1e-6);
        EXPECT_TRUE(manager->musicSource()->isPlaying());
        // The node has to be gone, one frame later, before the next round adds its own manager.
        n->destroy();
        frames(1);
    }
}

TEST_F(SoundManagerTest, MusicStartsLoopedHalfASecondLaterAndIsNotRestarted) {
    sm->playBGM("BGM_game_loop");
    ASSERT_EQ(played("BGM_game_loop"), 1);
    const auto& req = device().requests().back();
    EXPECT_TRUE(req.loop);
    EXPECT_FLOAT_EQ(req.gain, 0.5f);
    // The request is made at once with a start time half a second ahead, so it can be checked
    // without running any frames.
    EXPECT_NEAR(req.startTime - req.requestedAt, 0.5, 1e-6);
    frames(60);
    const float at = sm->musicSource()->time();
    sm->playBGM("BGM_game_loop");
    EXPECT_EQ(played("BGM_game_loop"), 1) << "the same music keeps playing from where it is";
    EXPECT_FLOAT_EQ(sm->musicSource()->time(), at);
    sm->playBGM("BGM_creation_loop");
    EXPECT_EQ(played("BGM_creation_loop"), 1);

    Define::setIsMusicOn(false);
    sm->stopBGM();
    EXPECT_FALSE(sm->musicSource()->isPlaying()) << "stopping ignores the setting";
    sm->playBGM("BGM_game_loop");
    EXPECT_FALSE(sm->musicSource()->isPlaying()) << "music off: nothing starts";

    Define::setIsMusicOn(true);
    sm->playBGM("BGM_game_loop");
    // Muting leaves the source playing, unlike stopBGM(), so the tune goes on silently until it is
    // unmuted.
    sm->muteBGM();
    EXPECT_TRUE(sm->musicSource()->mute());
    EXPECT_TRUE(sm->musicSource()->isPlaying());
    sm->unmuteBGM();
    EXPECT_FALSE(sm->musicSource()->mute());
}

TEST_F(SoundManagerTest, EffectsFollowTheSettingAtEachRequestButADelayedOneKeepsItsWord) {
    sm->playSE("SE901_common_btn_default");
    sm->playSE("SE901_common_btn_default");
    EXPECT_EQ(played("SE901_common_btn_default"), 2) << "effects overlap on one player";
    sm->playSE("NoSuchSlot");  // an empty slot is a silent no-op

    // The setting is read when the sound is requested, so switching effects off afterwards does
    // not cancel it. The delay of 0.1 s is 6 frames: after 5 (0.083 s) nothing has played, after 7
    // (0.117 s) it has.
    sm->playSEDelay("SE402_mile_gauge_full", 0.1f);
    Define::setIsSEOn(false);
    frames(5);
    EXPECT_EQ(played("SE402_mile_gauge_full"), 0);
    frames(2);
    EXPECT_EQ(played("SE402_mile_gauge_full"), 1);

    sm->playSE("SE901_common_btn_default");
    // The reverse case: requested while effects are off, it is dropped for good. Switching them on
    // again and running 20 frames (0.33 s), well past the 0.2 s delay, still gives no sound.
    sm->playSEDelay("SE405_mile_decel", 0.2f);
    Define::setIsSEOn(true);
    frames(20);
    EXPECT_EQ(played("SE901_common_btn_default"), 2);
    EXPECT_EQ(played("SE405_mile_decel"), 0);
}

TEST_F(SoundManagerTest, VoiceNeedsTheSettingJapaneseAndTheRemoteSwitch) {
    auto fake = std::make_unique<FakeRemoteConfigService>();
    FakeRemoteConfigService* client = fake.get();
    // The component takes over the fake service, so the raw pointer was fetched before the move;
    // it is used below to change the remote value between cases.
    world.persistentRoot().addChild("FirebaseRemoteConfigVariables")
        ->addComponent<FirebaseRemoteConfigVariables>(std::move(fake), false, "1.2.0");
    struct Case {
        bool setting, jp, remote;
    };
    // All three conditions on, then each one off by itself, then all off, so each is shown to be
    // able to block the voice alone.
    const Case cases[] = {{true, true, true},  {false, true, true}, {true, false, true},
                          {true, true, false}, {false, false, false}};
    int expected = 0;
    for (const Case& c : cases) {
        Define::setIsVoiceOn(c.setting);
        japanese(c.jp);
        // The remote value is JSON text with a single "default" entry, for example
        // {"settings":[{"version":"default","on":true}]}. It is replaced for each case, and the
        // next check must already follow it.
        client->values["Voice_on"] = std::string(R"({"settings":[{"version":"default","on":)") +
                                     (c.remote ? "true" : "false") + "}]}";
        EXPECT_EQ(SoundManager::voiceRuleHolds(), c.setting && c.jp && c.remote);
        sm->playVoice("V101_title_call");
        // The count runs over all the cases: it becomes 1 in the first and has to stay there,
        // since in each of the others one condition or more is missing.
        expected += c.setting && c.jp && c.remote ? 1 : 0;
        EXPECT_EQ(played("V101_title_call"), expected) << c.setting << c.jp << c.remote;
    }
}

TEST_F(SoundManagerTest, ZoomSoundRepeatsBackToBackWhileHeld) {
    // 0.25 s clip, held for one second at 60 frames a second.
    for (int i = 0; i < 60; ++i) {
        sm->playSEBtnZoomIn();
        frames(1);
    }
    // The clip lasts 0.25 s, or 15 frames, so 60 calls, one per frame, start it 60 / 15 = 4 times;
    // the calls in between do nothing.
    EXPECT_EQ(played("SE302_game_zoomin"), 4);
    EXPECT_EQ(played("SE302_game_zoomout"), 0) << "each button has its own timer";
    sm->playSEBtnZoomOut();
    EXPECT_EQ(played("SE302_game_zoomout"), 1);

    Define::setIsSEOn(false);
    // The timer is cleared so that the effects setting is what keeps the next call silent, not a
    // repeat that is still running.
    sm->seBtnZoomInSoundTime = 0;
    sm->playSEBtnZoomIn();
    EXPECT_EQ(played("SE302_game_zoomin"), 4);
}

TEST_F(SoundManagerTest, TrainRunLoopIsSilentBelowAFifthAndRisesInPitch) {
    engine::AudioSource* run = sm->seAudioSourceTrainRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->clip()->name(), "SE305_game_train_run");
    EXPECT_FLOAT_EQ(run->volume(), 0.7f);
    EXPECT_TRUE(run->loop());
    sm->playSETrain();
    EXPECT_TRUE(run->isPlaying());
    struct Case {
        float level;
        bool mute;
        float pitch;
    };
    // The audible cases fit pitch = 0.9 + 0.2 * level: 0.2 gives 0.94, 0.5 gives 1.0 and 1.0 gives
    // 1.1. Level 0.2 itself is already audible. The 0.0 pitch in the muted cases is a filler that
    // is not checked.
    for (const Case& c : {Case{0.19f, true, 0.0f}, Case{0.2f, false, 0.94f}, Case{1.0f, false, 1.1f},
                          Case{0.5f, false, 1.0f}, Case{0.0f, true, 0.0f}}) {
        sm->setTrainSpeed(c.level);
        EXPECT_EQ(run->mute(), c.mute) << c.level;
        if (!c.mute) {
            EXPECT_NEAR(run->pitch(), c.pitch, 1e-5f) << c.level;
        }
    }
    // Full speed unmutes the loop first; with effects on, the later call with 0 would mute it, so
    // the check shows that the call was ignored.
    sm->setTrainSpeed(1.0f);
    Define::setIsSEOn(false);
    sm->setTrainSpeed(0.0f);
    EXPECT_FALSE(run->mute()) << "effects off: the loop is left alone";
    // Stopping the loop obeys the effects setting, unlike stopBGM(): while effects are off it
    // keeps playing, and it takes a call with them on to end it.
    sm->stopSETrain();
    EXPECT_TRUE(run->isPlaying());
    Define::setIsSEOn(true);
    sm->stopSETrain();
    EXPECT_FALSE(run->isPlaying());
    Define::setIsSEOn(false);
    sm->playSETrain();
    EXPECT_FALSE(run->isPlaying());
}

TEST_F(SoundManagerTest, ListenersHearEverySoundThatStarts) {
    std::vector<std::string> heard;
    const int id = sm->addListener([&](std::string_view clip) { heard.emplace_back(clip); });
    sm->playSE("SE304_game_brake");
    sm->playSETrain();
    // Music is reported when it is asked for, although it starts half a second later, so no frames
    // are needed before the check.
    sm->playBGM("BGM_game_loop");
    Define::setIsSEOn(false);
    sm->playSE("SE307_game_station");  // not played, not heard
    Define::setIsSEOn(true);
    // The id from addListener() ends the reports, so the brake-stop effect played next is missing
    // from the expected list.
    sm->removeListener(id);
    sm->playSE("SE308_game_brake_stop");
    EXPECT_EQ(heard, (std::vector<std::string>{"SE304_game_brake", "SE305_game_train_run", "BGM_game_loop"}));
}

// The scenes' own sounds (a tapped house, the crossing's bell) have no slot: they come from
// the extra clips, play like the effects and are heard by the listeners.
TEST_F(SoundManagerTest, ClipsWithoutASlotPlayFromTheExtraClipsLikeEffects) {
    EXPECT_EQ(sm->namedClip("TapHouse"), nullptr);
    sm->playSE("TapHouse");
    EXPECT_EQ(played("TapHouse"), 0);
    // The source gives null for other names, so "TapNothing" below is neither played nor reported.
    sm->setExtraClips([](std::string_view name) { return name == "TapHouse" ? clipOf(name) : nullptr; });
    EXPECT_EQ(sm->namedClip("TapHouse")->name(), "TapHouse");
    EXPECT_EQ(sm->namedClip("SE304_game_brake"), sm->clip("SE304_game_brake")) << "a slot's own clip comes first";
    std::vector<std::string> heard;
    sm->addListener([&](std::string_view clip) { heard.emplace_back(clip); });
    sm->playSE("TapHouse");
    sm->playSE("TapNothing");
    Define::setIsSEOn(false);
    sm->playSE("TapHouse");
    Define::setIsSEOn(true);
    EXPECT_EQ(played("TapHouse"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"TapHouse"}));
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItsWholeObject) {
    engine::LogCapture log;
    engine::Node* copy = world.sceneRoot().addChild("Copy");
    copy->addChild("Child");
    // With the fixture's manager already registered, this one takes its whole node and the child
    // with it, where a plain SingletonComponent duplicate removes only itself. The node is gone
    // after the next frame.
    copy->addComponent<SoundManager>();
    frames(1);
    EXPECT_FALSE(world.sceneRoot().find("Copy"));
    EXPECT_TRUE(log.contains("すでにSoundMangerがあるので破棄しました"));
    EXPECT_EQ(SoundManager::Instance(), sm);
}

TEST(SoundManagerTemplate, FillsEverySlotTheBankHas) {
    // Declared before the world here, so it outlives the world it is installed in.
    engine::AudioSystem audio;
    engine::World world;
    world.install(&audio);
    // Only two clips are put in the bank, so the test also shows that a slot the bank has nothing
    // for stays empty.
    auto bank = std::make_shared<SoundBank>();
    bank->add(clipOf("SE901_common_btn_default"));
    bank->add(clipOf("BGM_game_loop"));
    SoundManager::registerTemplate(world.templates(), bank);
    engine::Node* n = world.templates().instantiate("SoundManager", &world.persistentRoot());
    ASSERT_TRUE(n);
    auto* sm = n->getComponent<SoundManager>();
    ASSERT_TRUE(sm);
    EXPECT_TRUE(sm->clip("SE901_common_btn_default"));
    EXPECT_TRUE(sm->clip("BGM_game_loop"));
    EXPECT_FALSE(sm->clip("SE902_common_btn_close"));
    // A name without a slot is refused with false; setClip() does not create new slots.
    EXPECT_FALSE(sm->setClip("NotASlot", clipOf("x")));
    EXPECT_TRUE(sm->musicSource());
}
