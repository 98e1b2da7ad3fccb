// The instruments our sounds are made of: pitched notes in a few timbres, filtered noise,
// and percussion. Everything is deterministic (seeded noise), so a clip is the same on
// every start-up.
//
//   synth::note(buf, {.start = 0.1, .length = 0.3, .freq = synth::hz("C5"), .amp = 0.4f,
//                     .timbre = synth::Timbre::Bell});
//   synth::noise(buf, {.start = 0, .length = 0.4, .amp = 0.3f, .cutoffFrom = 400, .cutoffTo = 4000});
#pragma once
#include <cstdint>
#include <string_view>

#include "content/sound/sample_buffer.h"

namespace Velorin::Kivuto::synth {

enum class Timbre {
    Sine,     // plain, short release
    Bell,     // inharmonic FM, rings on after the note
    Marimba,  // wooden mallet, decays
    Flute,    // soft, breathy vibrato
    Brass,    // brightens as it swells
    Bass,     // round low note
    Pluck,    // bright attack that mellows
    Whistle,  // steam-whistle chord
};

struct Note {
    double start = 0.0;   // seconds
    double length = 0.2;  // seconds held; some timbres ring on after it
    double freq = 440.0;
    double freqEnd = 0.0;  // glides here over the length when set
    float amp = 0.5f;
    float pan = 0.0f;
    Timbre timbre = Timbre::Sine;
};

// Rings past `length` by this much (what a caller needs to size a buffer).
double tail(Timbre timbre);
void note(SampleBuffer& buf, const Note& n);

enum class Envelope { Burst, Swell, Flat };
enum class Pass { Band, High, Low };  // which side of the cutoff is kept

struct Noise {
    double start = 0.0;
    double length = 0.2;
    float amp = 0.3f;
    double cutoffFrom = 1000.0;  // band centre, sweeps to cutoffTo over the length
    double cutoffTo = 1000.0;
    double resonance = 0.5;      // 0 wide .. 1 narrow
    Pass pass = Pass::Band;
    Envelope envelope = Envelope::Burst;
    float pan = 0.0f;
    std::uint32_t seed = 1;
};
void noise(SampleBuffer& buf, const Noise& n);

void kick(SampleBuffer& buf, double start, float amp);
void snare(SampleBuffer& buf, double start, float amp, std::uint32_t seed = 7);
void hat(SampleBuffer& buf, double start, float amp, std::uint32_t seed = 11);
void tick(SampleBuffer& buf, double start, float amp, double freq = 2400.0);
// A metal coupling meeting: a low thud under a short ring.
void clunk(SampleBuffer& buf, double start, float amp, double ring = 900.0);

// "C5", "F#4", "Bb3" to hertz (A4 = 440); 0 for anything else.
double hz(std::string_view name);
double midiHz(double midi);

}  // namespace Velorin::Kivuto::synth
