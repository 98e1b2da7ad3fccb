#include <gtest/gtest.h>

#include <cmath>

#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"

using namespace Velorin::Kivuto;

TEST(Synth, NoteNamesToHertz) {
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.626}, {"Bb3", 233.082}, {"F#5", 739.989}, {"C0", 16.352},
                 {"H4", 0.0},   {"C", 0.0},      {"C44", 0.0},     {"Cb", 0.0},      {"", 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(synth::hz(c.name), c.hz, 0.01) << c.name;
}

TEST(SampleBuffer, LoopingBufferWrapsWhatRingsPastItsEnd) {
    SampleBuffer once(100, 1.0), loop(100, 1.0, 1, true);
    for (SampleBuffer* b : {&once, &loop}) {
        b->mix(99, 0.5f);
        b->mix(100, 0.25f);
        b->mix(-1, 0.125f);
    }
    EXPECT_EQ(once.data()[99], 0.5f);
    EXPECT_EQ(once.data()[0], 0.0f);
    EXPECT_EQ(loop.data()[0], 0.25f);
    EXPECT_EQ(loop.data()[99], 0.625f);
}

TEST(Synth, EveryTimbreSoundsAndStaysFinite) {
    using T = synth::Timbre;
    for (T t : {T::Sine, T::Bell, T::Marimba, T::Flute, T::Brass, T::Bass, T::Pluck, T::Whistle}) {
        SampleBuffer b(32000, 1.0, 2);
        synth::note(b, {.start = 0.1, .length = 0.3, .freq = 880, .freqEnd = 440, .amp = 0.5f, .pan = 0.3f, .timbre = t});
        synth::noise(b, {.start = 0.0, .length = 0.5, .amp = 0.3f, .cutoffFrom = 200, .cutoffTo = 15000,
                         .resonance = 1.0, .pass = synth::Pass::Band, .envelope = synth::Envelope::Burst, .pan = 0.0f,
                         .seed = 1});
        for (float s : b.data()) ASSERT_TRUE(std::isfinite(s)) << static_cast<int>(t);
        EXPECT_GT(b.peak(), 0.05f) << static_cast<int>(t);
        EXPECT_LT(b.peak(), 2.0f) << static_cast<int>(t);
    }
}
