/*
 * Checks sound synthesis by rendering into SampleBuffers and reading the samples back. Small
 * buffers with hand-placed values pin down what mix does at the ends and beyond the held range;
 * fuller ones take notes and noise from synth and are judged by peak, finiteness and the finished
 * PCM. The 16-bit holding has no expected values of its own: it is measured against a float buffer
 * given the same calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"

using namespace Velorin::Kivuto;

TEST(Synth, NoteNamesToHertz) {
    // An expected 0.0 marks a name that must be refused: H is no note letter here, C and Cb lack
    // an octave, and C44 has a digit too many.
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.626}, {"Bb3", 233.082}, {"F#5", 739.989}, {"C0", 16.352},
                 {"H4", 0.0},   {"C", 0.0},      {"C44", 0.0},     {"Cb", 0.0},      {"", 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(synth::hz(c.name), c.hz, 0.01) << c.name;
}

TEST(SampleBuffer, LoopingBufferWrapsWhatRingsPastItsEnd) {
    // 100 samples a second for 1.0 second give indices 0 to 99, so 100 and -1 lie just outside on
    // either side.
    SampleBuffer once(100, 1.0), loop(100, 1.0, 1, true);
    for (SampleBuffer* b : {&once, &loop}) {
        b->mix(99, 0.5f);
        // The loop takes index 100 to 0 and -1 to 99, where 0.5 + 0.125 makes 0.625; the one-shot
        // buffer drops both. These fractions are exact in binary, so the sums can be compared for
        // equality.
        b->mix(100, 0.25f);
        b->mix(-1, 0.125f);
    }
    EXPECT_EQ(once.data()[99], 0.5f);
    EXPECT_EQ(once.data()[0], 0.0f);
    EXPECT_EQ(loop.data()[0], 0.25f);
    EXPECT_EQ(loop.data()[99], 0.625f);
}

// A tune held as 16 bits while it is mixed comes out as the float mix does, to a step or
// few of the last bit, looping and one-shot alike; what overflows the held range is counted.
TEST(SampleBuffer, SixteenBitHoldingMatchesTheFloatMix) {
    using H = SampleBuffer::Holding;
    for (bool looping : {false, true}) {
        SampleBuffer f(32000, 1.0, 2, looping), p(32000, 1.0, 2, looping, H::Pcm16);
        for (SampleBuffer* b : {&f, &p}) {
            // Starts run from 0 to 0.75 s, so the last note's 0.4 s reach 1.15 s, past the
            // one-second end, and both end rules are exercised.
            for (int i = 0; i < 6; ++i)
                synth::note(*b, {.start = 0.15 * i, .length = 0.4, .freq = 330.0 + 110 * i, .freqEnd = 0.0,
                                 .amp = 0.4f, .pan = i % 2 ? 0.5f : -0.5f, .timbre = synth::Timbre::Marimba});
            synth::noise(*b, {.start = 0.5, .length = 0.3, .amp = 0.2f, .cutoffFrom = 4000, .cutoffTo = 9000,
                              .resonance = 1.0, .pass = synth::Pass::High, .envelope = synth::Envelope::Burst,
                              .pan = 0.0f, .seed = 3});
        }
        EXPECT_NEAR(p.peak(), f.peak(), 1e-3f);
        // Any clipping would make the two mixes differ for a reason other than rounding, so it is
        // ruled out first.
        EXPECT_EQ(p.clipped(), 0);
        auto a = f.finish("f", 0.5f), b = p.finish("p", 0.5f);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->pcm().size(), b->pcm().size());
        // The largest single difference catches a local fault; the root mean square catches a
        // small error spread over the whole tune.
        int worst = 0;
        double square = 0.0;
        for (std::size_t i = 0; i < a->pcm().size(); ++i) {
            const int d = a->pcm()[i] - b->pcm()[i];
            worst = std::max(worst, std::abs(d));
            square += d * d;
        }
        // Each mix rounds to the held step, about two steps of the final 16 bits here: noise
        // some 90 dB down.
        EXPECT_LE(worst, 8) << looping;
        EXPECT_LE(std::sqrt(square / a->pcm().size()), 1.5) << looping;
    }
    SampleBuffer loud(100, 1.0, 1, false, H::Pcm16);
    loud.mix(10, SampleBuffer::kPcmRange * 1.5f);
    // Half the range fits and is not counted; the 1.5-fold value and the NaN are, which makes two.
    // The peak is then the first value, held at the limit.
    loud.mix(11, -SampleBuffer::kPcmRange * 0.5f);
    loud.mix(12, std::nanf(""));
    EXPECT_EQ(loud.clipped(), 2);
    EXPECT_NEAR(loud.peak(), SampleBuffer::kPcmRange, 1e-3f);
}

TEST(Synth, EveryTimbreSoundsAndStaysFinite) {
    using T = synth::Timbre;
    // The timbres are listed by hand, so a new one is tested only once it is added here.
    for (T t : {T::Sine, T::Bell, T::Marimba, T::Flute, T::Brass, T::Bass, T::Pluck, T::Whistle}) {
        SampleBuffer b(32000, 1.0, 2);
        synth::note(b, {.start = 0.1, .length = 0.3, .freq = 880, .freqEnd = 440, .amp = 0.5f, .pan = 0.3f, .timbre = t});
        synth::noise(b, {.start = 0.0, .length = 0.5, .amp = 0.3f, .cutoffFrom = 200, .cutoffTo = 15000,
                         .resonance = 1.0, .pass = synth::Pass::Band, .envelope = synth::Envelope::Burst, .pan = 0.0f,
                         .seed = 1});
        for (float s : b.data()) ASSERT_TRUE(std::isfinite(s)) << static_cast<int>(t);
        // The floor catches silence and the ceiling a runaway voice, well clear of the 0.5 and 0.3
        // amplitudes asked for.
        EXPECT_GT(b.peak(), 0.05f) << static_cast<int>(t);
        EXPECT_LT(b.peak(), 2.0f) << static_cast<int>(t);
    }
}
