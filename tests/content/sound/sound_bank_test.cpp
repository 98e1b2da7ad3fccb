/*
 * Checks the game's sounds from two sides: the finished clips, measured as samples for level,
 * peaks and loop joins, and the way a SoundBank makes them slice by slice. The clip tests share
 * one bank, where get() finishes a clip on demand and later tests find it ready. The making tests
 * start from banks of their own, since they must see clips that are not made yet. The seam measure
 * and the voice functions are tested by themselves, on small inputs built in the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/sound/sound_bank.h"
#include "content/sound/voice_lines.h"
#include "engine/audio/wav_codec.h"
#include "engine/core/log.h"
#include "loop_seam.h"

using namespace Velorin::Kivuto;
using kivuto_test::rms;
using kivuto_test::seamRatio;

namespace {
// Every clip the sound manager and the scenes ask for, and the railway's own.
constexpr const char* kGameClips[] = {
    "BGM_creation_loop", "BGM_game_loop",
    "SE901_common_btn_default", "SE902_common_btn_close",
    "SE102_title_btn_play", "SE103_title_effect_approach", "SE104_title_effect_connect",
    "SE201_creation_effect_coming", "SE206_creation_effect_go", "SE221_creation_delete",
    "SE232_creation_complete", "SE233_creation_zoomin", "SE233_creation_zoomout", "SE234_creation_plus",
    "SE235_creation_minus", "SE237_creation_train_blink", "SE238_creation_connect_main",
    "SE239_creation_connect", "SE245_creation_train_drag",
    "SE302_game_zoomin", "SE302_game_zoomout", "SE303_game_camera_forward", "SE303_game_camera_back",
    "SE304_game_accel", "SE304_game_brake", "SE305_game_train_run", "SE307_game_station",
    "SE308_game_brake_stop",
    "SE401_mile_gauge_sweep", "SE402_mile_gauge_full", "SE403_mile_roulette", "SE404_mile_roulette_stop",
    "SE405_mile_decel", "SE406_mile_blink", "SE407_mile_get",
    "V101_title_call", "V207_creation_go", "V240_creation_connect_main1", "V242_creation_select_first",
    "V243_creation_select_next", "V244_creation_complete",
    "CrossingBell", "PointNotNow", "BufferBump",
    "TrainHorn", "TrainHornHigh", "TrainWhistle", "TapHouse", "TapTree", "TapWindmill", "TapFerrisWheel",
    "TapWater", "TapBlock", "TapFarm", "TapCheer", "TapGrass",
};
constexpr const char* kLoops[] = {"BGM_creation_loop", "BGM_game_loop", "SE305_game_train_run", "CrossingBell"};

class Bank : public ::testing::Test {
protected:
    // One bank serves the whole suite, so a clip is made once however many tests measure it.
    // release() hands it to a plain static pointer, which TearDownTestSuite() must delete.
    static void SetUpTestSuite() { bank_ = SoundBank::build().release(); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static SoundBank* bank_;
};
SoundBank* Bank::bank_ = nullptr;
}  // namespace

TEST_F(Bank, EveryClipExistsIsHeardAndNeverClips) {
    // The capture has to open before the get() calls below, since that is when clips are made and
    // could log the warning searched for at the end.
    engine::LogCapture log;  // the tunes, held as 16 bits while they are made, must fit
    // The sizes must match, so a clip added to the bank but not to kGameClips fails here instead
    // of going unmeasured.
    EXPECT_EQ(bank_->size(), std::size(kGameClips));
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        auto clip = bank_->get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_GT(rms(*clip), 0.03f);
        int atPeak = 0;
        float peak = 0.0f, sum = 0.0f;
        for (float s : clip->floatSamples()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
            atPeak += std::fabs(s) >= 0.99f;
            sum += s;
        }
        EXPECT_LE(peak, 0.9f);  // headroom for several at once
        EXPECT_EQ(atPeak, 0);
        EXPECT_LT(std::fabs(sum / clip->pcm().size()), 0.02f);  // no offset that thumps on start
    }
    EXPECT_EQ(bank_->get("SE999_missing"), nullptr);
    EXPECT_FALSE(log.contains("clipped"));
}

TEST_F(Bank, LoopsJoinTheirStartWithoutASeam) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        auto clip = bank_->get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(seamRatio(*clip), 1.5);
        // Not faded out to hide a seam: both ends are as lively as the whole.
        const float whole = rms(*clip);
        EXPECT_GT(rms(*clip, 0.0, 0.4), 0.3f * whole);
        EXPECT_GT(rms(*clip, clip->length() - 0.4, clip->length()), 0.3f * whole);
    }
}

// Where the wheels' clacks and the tune's melody meet, the train is as loud as the music or
// louder at the sound manager's volumes (music 0.5, train run 0.7): a child hears it run.
TEST_F(Bank, TheTrainIsHeardOverThePlaySceneMusic) {
    auto music = bank_->get("BGM_game_loop"), train = bank_->get("SE305_game_train_run");
    for (double band : {500.0, 1000.0, 2000.0}) {
        const float m = 0.5f * kivuto_test::bandRms(*music, band, 8.0);
        const float t = 0.7f * kivuto_test::bandRms(*train, band, 8.0);
        // At equal levels in the clips, the volumes alone put the train 1.4 times, about 2.9 dB,
        // above the music; its own level may therefore fall to about 0.71 of the music's before
        // this fails.
        EXPECT_GE(t, m) << band << " Hz: the train " << 20 * std::log10(t / m) << " dB against the music";
    }
}

TEST_F(Bank, MusicIsLongStereoAndTheTwoTunesDiffer) {
    auto a = bank_->get("BGM_creation_loop"), b = bank_->get("BGM_game_loop");
    for (auto& c : {a, b}) {
        EXPECT_GE(c->length(), 30.0f) << c->name();
        EXPECT_EQ(c->channels(), 2) << c->name();
    }
    EXPECT_NE(a->floatSamples(), b->floatSamples());
}

TEST(SeamRatio, CatchesALoopCutMidCycle) {
    // The measure the loop test relies on: a whole number of cycles passes, a cut one fails.
    const int rate = 32000;
    auto sine = [&](double cycles) {
        std::vector<float> s(rate);
        for (int i = 0; i < rate; ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * cycles * i / rate));
        return engine::AudioClip::fromFloat("s", std::move(s), 1, rate);
    };
    EXPECT_LT(seamRatio(*sine(440.0)), 1.5);
    EXPECT_GT(seamRatio(*sine(440.3)), 3.0);
    // Half a cycle over ends near zero, so the jump in level is no larger than an ordinary step of
    // 0.043. The wave turns back on itself there, though: the second difference is about 0.086
    // against 0.0037 elsewhere, some 23 times larger.
    EXPECT_GT(seamRatio(*sine(440.5)), 3.0);
}

TEST(VoiceLines, RecordingsAreTrimmedAndLevelledAndBadOnesFallBack) {
    // A recording with silence around half a second of tone.
    std::vector<float> s(22050, 0.0f);
    for (int i = 5000; i < 16000; ++i) s[i] = 0.2f * static_cast<float>(std::sin(i * 0.1));
    const auto wav = engine::encodeWav16(s, 1, 22050);
    auto clip = voiceFromRecording("V244_creation_complete", wav);
    ASSERT_NE(clip, nullptr);
    // The tone runs for 11000 samples, 0.499 seconds, and trimming leaves 0.04 seconds more than
    // that: 0.539 in all, out of a recording of one second.
    EXPECT_NEAR(clip->length(), 11000 / 22050.0 + 0.04, 0.01);
    EXPECT_GT(rms(*clip), 0.4f);

    engine::LogCapture log;
    const unsigned char junk[] = {'R', 'I', 'F', 'F', 1, 2, 3};
    const EmbeddedFile recordings[] = {{"V244_creation_complete", junk, sizeof junk}};
    VoiceLines lines = makeVoiceLines(recordings);
    EXPECT_EQ(lines.spoken, 0);
    // One clip for each V name in kGameClips: a recording that cannot be read still leaves its
    // line with a sound.
    ASSERT_EQ(lines.clips.size(), 6u);
    for (auto& c : lines.clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_GT(rms(*c), 0.05f) << c->name();
    }
}

TEST(VoiceLines, BabbleFollowsThePhraseRhythm) {
    auto shortLine = babble("a", "de ki ta !");
    auto longLine = babble("b", "sa i sho no _ sha ryo u o _ e ra n de ne");
    ASSERT_TRUE(shortLine && longLine);
    EXPECT_GT(longLine->length(), 2.5f * shortLine->length());
    // Syllables are separate: the level dips between them.
    int dips = 0;
    // The level must pass 0.1 before a fall below 0.05 counts, and must pass it again before the
    // next one does, so a wobble between the two is not taken for a gap. Three syllables have two
    // gaps between them.
    bool loud = false;
    for (double t = 0.0; t < shortLine->length(); t += 0.01) {
        const float r = rms(*shortLine, t, t + 0.01);
        if (r > 0.1f) loud = true;
        else if (loud && r < 0.05f) ++dips, loud = false;
    }
    EXPECT_GE(dips, 2);
}

namespace {
// A job of `steps` slices that counts what it was asked to do.
struct CountingJob : SoundJob {
    int steps, done = 0;
    std::string name;
    CountingJob(std::string n, int s) : steps(s), name(std::move(n)) {}
    // True means finished: with three steps it answers false, false, true.
    bool step() override { return ++done >= steps; }
    SoundBank::Clip take() override { return engine::AudioClip::fromFloat(name, std::vector<float>(800, 0.1f), 1, 8000); }
};
SoundRecipe counting(const std::string& name, int steps, int& started) {
    // The count rises when the factory is called to start the job, not when the recipe is added.
    // The factory keeps a reference to the counter, so the counter must outlive the bank.
    return {name, [name, steps, &started] {
                ++started;
                return std::make_unique<CountingJob>(name, steps);
            }};
}
}  // namespace

TEST(SoundBankMaking, ClipsAreMadeWhenAskedForOrInSpareTimeAndTunesOnlyWhenWanted) {
    int effectStarts = 0, loopStarts = 0, tuneStarts = 0;
    SoundBank bank;
    bank.add(counting("Effect", 1, effectStarts));
    bank.add(counting("Loop", 3, loopStarts));
    bank.add(counting("Tune", 5, tuneStarts), SoundBank::When::Wanted);
    EXPECT_EQ(effectStarts + loopStarts + tuneStarts, 0) << "nothing is made up front";
    EXPECT_FALSE(bank.ready("Effect"));

    // Even a budget of zero does one slice, which is enough to finish Effect but leaves Loop to be
    // made.
    EXPECT_TRUE(bank.work(0.0)) << "one slice at least, and more is left";
    EXPECT_TRUE(bank.ready("Effect"));
    EXPECT_FALSE(bank.ready("Loop"));
    // False although Tune is not made: a clip added as Wanted does not count as work left until
    // want() names it.
    EXPECT_FALSE(bank.work(10.0)) << "all that spare time makes is made";
    EXPECT_TRUE(bank.ready("Loop"));
    EXPECT_EQ(loopStarts, 1) << "a job goes on where it stopped";
    EXPECT_FALSE(bank.ready("Tune"));
    EXPECT_EQ(tuneStarts, 0);

    bank.want("Tune");
    EXPECT_TRUE(bank.work(0.0));
    EXPECT_EQ(tuneStarts, 1);
    EXPECT_FALSE(bank.ready("Tune"));
    // get() runs the four slices that are left at once; the start count stays at 1, so it went on
    // with the job work() had begun.
    ASSERT_TRUE(bank.get("Tune")) << "asking finishes it";
    EXPECT_TRUE(bank.ready("Tune"));
    EXPECT_EQ(tuneStarts, 1);
    EXPECT_FALSE(bank.work(10.0));
    EXPECT_EQ(bank.get("Nothing"), nullptr);
}

TEST(SoundBankMaking, TheGameBankMakesNothingUntilAsked) {
    auto bank = SoundBank::build();
    for (const auto& name : bank->names()) EXPECT_FALSE(bank->ready(name)) << name;
    // Spare time makes the loops, never what nobody has asked for.
    while (bank->work(1.0)) {
    }
    // Of the loops, the train and the bell are made unasked; the game music, though a loop too,
    // waits until it is wanted.
    EXPECT_TRUE(bank->ready("SE305_game_train_run"));
    EXPECT_TRUE(bank->ready("CrossingBell"));
    for (const char* name : {"SE901_common_btn_default", "SE307_game_station", "BGM_game_loop", "V101_title_call"})
        EXPECT_FALSE(bank->ready(name)) << name;
}
