/*
 * Builds the recipes for the train and railway clips from layered synth strokes. Helpers draw a
 * whistle, a wheel's clack, a chuff, a low rumble and a ding computed sample by sample, and trains
 * speed up or slow down through loops that change the gap between strokes. The running wheels and
 * the crossing bell loop, so their lengths and rhythm must fit the seam; the rest play once.
 */
#include "content/sound/railway_sounds.h"

#include <cmath>
#include <numbers>

#include "content/sound/drawn_sound.h"
#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"

namespace Velorin::Kivuto {
namespace {
using synth::Envelope;
using synth::Timbre;

// The pitch creeps up 2 percent over the blast, from 620 to 632.4 Hz by default.
void whistle(SampleBuffer& b, double at, double length, float amp, double freq = 620.0) {
    synth::note(b, {.start = at, .length = length, .freq = freq, .freqEnd = freq * 1.02, .amp = amp, .pan = 0.0f,
                    .timbre = Timbre::Whistle});
}

// One wheel over a rail joint.
void clack(SampleBuffer& b, double at, float amp, double ring) {
    synth::clunk(b, at, amp, ring);
    // The tick marks the strike, above the clunk: a ring of 800 gets a tick at 1440.
    synth::tick(b, at, amp * 0.5f, ring * 1.8);
}

void chuff(SampleBuffer& b, double at, double length, float amp, std::uint32_t seed) {
    synth::noise(b, {.start = at, .length = length, .amp = amp, .cutoffFrom = 1800, .cutoffTo = 700, .resonance = 0.1,
                     .pass = synth::Pass::Band, .envelope = Envelope::Burst, .pan = 0.0f, .seed = seed});
}

void rumble(SampleBuffer& b, double at, double length, float amp, Envelope env, std::uint32_t seed) {
    synth::noise(b, {.start = at, .length = length, .amp = amp, .cutoffFrom = 220, .cutoffTo = 220, .resonance = 0.3,
                     .pass = synth::Pass::Low, .envelope = env, .pan = 0.0f, .seed = seed});
}

// A short electronic ding: near-harmonic partials, quick decay.
void ding(SampleBuffer& b, double at, double freq, float amp) {
    const long first = b.frameAt(at);
    const long count = static_cast<long>(0.7 * b.sampleRate());
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / b.sampleRate();
        const double w = 2.0 * std::numbers::pi * freq * t;
        // The second partial has an extra, faster decay, so the tone grows purer as it rings. The
        // third sits at 3.01 times the pitch and drifts slowly against the others.
        const double v = std::sin(w) + 0.5 * std::sin(2.0 * w) * std::exp(-t / 0.05) + 0.3 * std::sin(3.01 * w);
        // The 1 ms ramp avoids a click at the start. By the cut at 0.7 s the main decay has fallen
        // to about 0.3 percent.
        b.mix(first + i, static_cast<float>(v * std::min(1.0, t / 0.001) * std::exp(-t / 0.12) * amp));
    }
}
}  // namespace

std::vector<SoundRecipe> railwaySounds() {
    std::vector<SoundRecipe> out;
    out.push_back(drawnSound("SE103_title_effect_approach", 2.6, 0.75f, false, [](SampleBuffer& b) {
        rumble(b, 0, 2.4, 0.6f, Envelope::Swell, 101);
        double t = 0.0, gap = 0.42;
        // Wheel pairs close up as the train nears, at 0, 0.42, 0.81, 1.17, 1.51 and 1.83 s, while
        // the loudness grows from 0.15 to about 0.47. The floor of 0.22 keeps the gap above the
        // 0.09 s inside a pair.
        for (int i = 0; t < 2.0; ++i, t += gap, gap = std::max(0.22, gap * 0.93)) {
            const float amp = 0.15f + 0.35f * static_cast<float>(t / 2.0);
            clack(b, t, amp, 800);
            clack(b, t + 0.09, amp * 0.9f, 760);
        }
        whistle(b, 1.7, 0.55, 0.35f);
    }));
    out.push_back(drawnSound("SE104_title_effect_connect", 1.4, 0.8f, false, [](SampleBuffer& b) {
        synth::clunk(b, 0, 0.9f, 650);
        synth::clunk(b, 0.1, 0.5f, 780);
        synth::note(b, {.start = 0.3, .length = 0.3, .freq = synth::hz("G6"), .freqEnd = 0.0, .amp = 0.2f,
                        .pan = 0.0f, .timbre = Timbre::Bell});
    }));
    out.push_back(drawnSound("SE201_creation_effect_coming", 2.4, 0.7f, false, [](SampleBuffer& b) {
        whistle(b, 0.0, 0.18, 0.3f);
        whistle(b, 0.28, 0.4, 0.3f);
        rumble(b, 0, 2.0, 0.5f, Envelope::Swell, 201);
        double t = 0.3, gap = 0.22;
        // Here the gap widens by 12 percent each time, so the train slows: six pairs, the last at
        // about 1.70 s.
        for (int i = 0; t < 1.9; ++i, t += gap, gap *= 1.12) {
            clack(b, t, 0.35f, 820);
            clack(b, t + 0.08, 0.3f, 780);
        }
        synth::noise(b, {.start = 1.8, .length = 0.5, .amp = 0.2f, .cutoffFrom = 5000, .cutoffTo = 3000,
                         .resonance = 0.0, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 202});
    }));
    out.push_back(drawnSound("SE206_creation_effect_go", 2.4, 0.75f, false, [](SampleBuffer& b) {
        whistle(b, 0.0, 0.8, 0.4f);
        double t = 0.6, gap = 0.4;
        // Seven chuffs quicken from 0.6 s to about 2.15 s. Each lasts at most 0.8 of the gap after
        // it, so they stay separate: the first is capped at 0.25 s, the last is under 0.1. The
        // index gives each its own seed.
        for (int i = 0; t < 2.2; ++i, t += gap, gap = std::max(0.12, gap * 0.82))
            chuff(b, t, std::min(0.25, gap * 0.8), 0.45f, 206 + i);
    }));
    // Wheels over rail joints, "gatan goton", over a low rumble and the motor's hum. The
    // hum has a whole number of cycles and every part wraps, so the loop has no seam.
    out.push_back(drawnSound("SE305_game_train_run", 1.0, 0.9f, true, [](SampleBuffer& b) {
        // The clacks carry the wheels' "gatan goton" in the band where the music plays, so
        // they are strong against the rumble and ring a little longer.
        rumble(b, 0, 2.0, 0.3f, Envelope::Flat, 305);
        // The wheels' steady hiss on the rails fills the gaps between the clacks.
        synth::noise(b, {.start = 0, .length = 2.0, .amp = 0.5f, .cutoffFrom = 900, .cutoffTo = 900, .resonance = 0.3,
                         .pass = synth::Pass::Band, .envelope = Envelope::Flat, .pan = 0.0f, .seed = 306});
        // Two pairs half a second apart keep the beat even across the one-second seam.
        clack(b, 0.00, 0.95f, 820);
        clack(b, 0.11, 0.8f, 780);
        clack(b, 0.50, 0.85f, 760);
        clack(b, 0.61, 0.72f, 720);
        // In one second the two sines complete exactly 110 and 220 cycles. A loop of 1.005 s would
        // stop the lower one after 110.55 and click at the seam.
        for (long f = 0; f < b.frames(); ++f) {
            const double t = static_cast<double>(f) / b.sampleRate();
            b.mix(f, static_cast<float>(0.05 * std::sin(2.0 * std::numbers::pi * 110.0 * t) +
                                        0.025 * std::sin(2.0 * std::numbers::pi * 220.0 * t)));
        }
    }));
    out.push_back(drawnSound("SE307_game_station", 3.8, 0.75f, false, [](SampleBuffer& b) {
        // A little departure melody, as stations play before the doors close.
        const char* tune[] = {"G5", "E5", "C5", "E5", "G5", "C6", "B5", "G5",
                              "A5", "F5", "D5", "F5", "G5", "B5", "D6", "C6"};
        const double step = 0.17;
        // Notes start 0.17 s apart and leave a small gap, but the sixteenth, at 2.55 s, is held
        // for four steps. The closing bell chord starts with it.
        for (int i = 0; i < 16; ++i)
            synth::note(b, {.start = i * step, .length = step * (i == 15 ? 4.0 : 0.9), .freq = synth::hz(tune[i]),
                            .freqEnd = 0.0, .amp = 0.45f, .pan = 0.0f, .timbre = Timbre::Marimba});
        // Each flute root lies under four melody notes, 0.68 s.
        for (int bar = 0; bar < 4; ++bar) {
            const char* roots[] = {"C4", "C4", "F4", "G4"};
            synth::note(b, {.start = bar * 4 * step, .length = 4 * step, .freq = synth::hz(roots[bar]),
                            .freqEnd = 0.0, .amp = 0.18f, .pan = 0.0f, .timbre = Timbre::Flute});
        }
        for (const char* p : {"C5", "E5", "G5"})
            synth::note(b, {.start = 15 * step, .length = 0.8, .freq = synth::hz(p), .freqEnd = 0.0, .amp = 0.18f,
                            .pan = 0.0f, .timbre = Timbre::Bell});
    }));
    out.push_back(drawnSound("SE308_game_brake_stop", 1.3, 0.65f, false, [](SampleBuffer& b) {
        synth::note(b, {.start = 0, .length = 0.45, .freq = 2300, .freqEnd = 1800, .amp = 0.12f, .pan = 0.0f,
                        .timbre = Timbre::Flute});
        // Lands as the squeal ends; the hiss of air follows 0.05 s later.
        synth::clunk(b, 0.45, 0.5f, 700);
        synth::noise(b, {.start = 0.5, .length = 0.75, .amp = 0.45f, .cutoffFrom = 6000, .cutoffTo = 2500,
                         .resonance = 0.0, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 308});
    }));
    out.push_back(drawnSound("CrossingBell", 0.8, 0.6f, true, [](SampleBuffer& b) {
        ding(b, 0.0, 1320.0, 0.5f);
        // Half the loop after the first ding, so the two alternate evenly across the seam. This
        // one rings until 1.1 s, and its last 0.3 s wrap under the next first ding.
        ding(b, 0.4, 1110.0, 0.5f);
    }));
    return out;
}

}  // namespace Velorin::Kivuto
