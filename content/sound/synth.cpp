/*
 * Computes notes, filtered noise and percussion sample by sample and adds them to a SampleBuffer.
 * Times come in seconds and are turned into frames by the buffer; since mix() adds, sounds laid
 * over the same frames layer. note() draws its envelope from shapeOf() and its overtones from
 * partialsOf(), while snare and hat are built from noise() and note() with fixed settings.
 * Oscillator and random state is local to each call, so the same arguments give the same samples.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Velorin::Kivuto::synth {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// Table sine: synthesis calls it tens of millions of times at start-up.
constexpr int kTable = 4096;
// One entry more than the table's 4096 steps, so that interpolating in the last step still has a
// right-hand neighbour. Built on the first call.
const std::array<float, kTable + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) t[i] = static_cast<float>(std::sin(kTau * i / kTable));
        return t;
    }();
    return table;
}
// phase in cycles
inline float sin01(double phase) {
    // Keeps the fraction of the phase: 2.25 cycles become 0.25, table position 1024, value 1.
    // Truncation goes towards zero, so a negative phase, which the bell's modulation can produce,
    // needs the added 1: -0.25 becomes 0.75.
    static const float* const t = sineTable().data();
    // Truncation rather than std::floor, which is a library call on baseline x86-64.
    double p = phase - static_cast<double>(static_cast<long long>(phase));
    if (p < 0.0) p += 1.0;
    const double x = p * kTable;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Xorshift generator. The state must not be zero, since zero would stay zero.
struct Rng {
    std::uint32_t s;
    float next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Times in seconds. The level falls from 1 towards sustain with time constant tau; release is a
// straight ramp to silence after the held part, and tail is how long the note may run past it.
struct Shape {
    double attack, tau, sustain, release, tail;
};
// Timbres with sustain 0 and release 0 ring on and stop when they are inaudible. The others have a
// tail as long as their release. A tau of 1e9 means practically no decay.
Shape shapeOf(Timbre t) {
    switch (t) {
        case Timbre::Sine: return {0.005, 1e9, 1.0, 0.04, 0.04};
        case Timbre::Bell: return {0.002, 0.7, 0.0, 0.0, 2.0};
        case Timbre::Marimba: return {0.002, 0.28, 0.0, 0.0, 0.9};
        case Timbre::Flute: return {0.04, 1.5, 0.7, 0.08, 0.08};
        case Timbre::Brass: return {0.03, 1.2, 0.75, 0.06, 0.06};
        case Timbre::Bass: return {0.006, 0.45, 0.55, 0.05, 0.05};
        case Timbre::Pluck: return {0.002, 0.2, 0.0, 0.0, 0.45};
        case Timbre::Whistle: return {0.06, 1e9, 1.0, 0.15, 0.15};
    }
    return {0.005, 1e9, 1.0, 0.04, 0.04};
}

// Additive partials: frequency ratio, level, and an extra decay (seconds, 0 for none).
struct Partial {
    double ratio, level, tau;
};
struct Partials {
    std::array<Partial, 7> p{};
    int count = 0;
};
// Ratios must ascend, because note() stops at the first one that is too high. For the timbres it
// treats as harmonic they must also be 1, 2, 3 and so on, as the ratio itself is not read there.
Partials partialsOf(Timbre t) {
    switch (t) {
        case Timbre::Marimba: return {{{{1, 1, 0}, {4, 0.35, 0.03}, {10, 0.15, 0.008}}}, 3};
        case Timbre::Bass: return {{{{1, 1, 0}, {2, 0.3, 0}, {3, 0.08, 0}}}, 3};
        case Timbre::Pluck: {
            Partials ps;
            // Higher harmonics are weaker and die sooner: the first has a time constant of 0.25 s,
            // the sixth about 0.04 s.
            for (int h = 1; h <= 6; ++h) ps.p[ps.count++] = {double(h), 1.0 / h, 1.0 / (4.0 * h)};
            return ps;
        }
        case Timbre::Flute: return {{{{1, 1, 0}, {2, 0.22, 0}, {3, 0.06, 0}}}, 3};
        // The three levels are divided by their sum, 1 + 0.8 + 0.6 = 2.4, so the chord peaks no
        // higher than a single sine.
        case Timbre::Whistle: return {{{{1, 1 / 2.4, 0}, {1.26, 0.8 / 2.4, 0}, {1.498, 0.6 / 2.4, 0}}}, 3};
        case Timbre::Brass: {
            Partials ps;
            for (int h = 1; h <= 7; ++h) ps.p[ps.count++] = {double(h), 0.7 / h, 0};
            return ps;
        }
        default: return {{{{1, 1, 0}}}, 1};
    }
}
}  // namespace

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// "F#4" is step 5 + 1 = 6 in octave 4, so 12 * 5 + 6 = 66, about 370 Hz. A flat on C simply drops
// into the octave below: "Cb4" gives 59, the same as "B3".
double hz(std::string_view name) {
    if (name.size() < 2) return 0.0;
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0.0;
    int semitone = kSteps[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') semitone++, at++;
    else if (name[at] == 'b') semitone--, at++;
    // The octave digit must be the last character. The length test comes first, so "C#" returns
    // before a character past its end is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0.0;
    const int octave = name[at] - '0';
    return midiHz(12 * (octave + 1) + semitone);
}

double tail(Timbre timbre) { return shapeOf(timbre).tail; }

void note(SampleBuffer& buf, const Note& n) {
    // hz() gives 0 for a name it cannot read, so such a note is silent; the test also protects the
    // division by n.freq below.
    if (n.freq <= 0.0 || n.length <= 0.0) return;
    const Shape s = shapeOf(n.timbre);
    Partials ps = partialsOf(n.timbre);
    const double rate = buf.sampleRate();
    const long first = buf.frameAt(n.start);
    long count = static_cast<long>((n.length + s.tail) * rate);
    // A one-shot computes no samples past its end, and a start beyond it leaves a count below zero
    // and no loop. A looping buffer gets the whole tail, which wraps to its start.
    if (!buf.looping()) count = std::min(count, buf.frames() - first);
    const long held = static_cast<long>(n.length * rate);
    // Partials at or above this limit, 19845 Hz at a rate of 44100, are left out, since past half
    // the rate they would fold back as false tones.
    const double nyquist = rate * 0.45;
    // Every exponential runs as a per-sample factor: exp() per sample would dominate start-up.
    const double glideStep = n.freqEnd > 0.0 ? std::pow(n.freqEnd / n.freq, 1.0 / std::max<long>(1, held)) : 1.0;
    // After tau seconds of multiplying by this, the level is down to 1/e.
    const double mainStep = std::exp(-1.0 / (s.tau * rate));
    std::array<double, 7> decay{}, decayStep{};
    for (int i = 0; i < ps.count; ++i) {
        decay[i] = 1.0;
        decayStep[i] = ps.p[i].tau > 0.0 ? std::exp(-1.0 / (ps.p[i].tau * rate)) : 1.0;
    }
    const double bellIndexStep = std::exp(-1.0 / (0.25 * rate)), bellSecondStep = std::exp(-1.0 / (0.15 * rate));
    double bellIndex = 2.2, bellSecond = 0.25;
    const double breathStep = std::exp(-1.0 / (0.08 * rate));
    double breathLevel = 0.5;
    double f = n.freq, phase = 0.0, fall = 1.0;
    // Seeded from the pitch, so notes of different pitch in a chord do not normally share the same
    // breath noise.
    Rng rng{0x9e3779b9u ^ static_cast<std::uint32_t>(n.freq * 1000.0)};
    float breath = 0.0f;
    // Timbres whose partials are the harmonic series 1, 2, 3, ...
    const bool harmonic = n.timbre == Timbre::Pluck || n.timbre == Timbre::Bass || n.timbre == Timbre::Flute ||
                          n.timbre == Timbre::Brass;
    const double invRate = 1.0 / rate, invAttack = 1.0 / s.attack;
    for (long i = 0; i < count; ++i) {
        const double t = i * invRate;
        // Attack ramp times body. For Bass the body is 0.55 + 0.45 * fall, so it settles at 0.55
        // while the note is held.
        double env = std::min(1.0, t * invAttack) * (s.sustain + (1.0 - s.sustain) * fall);
        fall *= mainStep;
        // Past the held part a released timbre ramps down to zero just as its tail runs out; a
        // ringing one ends once it is below a thousandth. Struck timbres may end even while held,
        // but not before the attack is over, as the envelope starts at 0 and would stop the note
        // on its first sample.
        if (i > held) {
            if (s.release > 0.0) env *= std::max(0.0, 1.0 - (t - n.length) / s.release);
            else if (env < 1e-3) break;
        } else if (s.sustain == 0.0 && t > s.attack && env < 1e-3) {
            break;
        }
        double v = 0.0;
        switch (n.timbre) {
            case Timbre::Bell:
                // Frequency modulation by a sine at 3.5 times the pitch. The index is in radians,
                // hence the division by kTau to get cycles. Index and octave partial both fade, so
                // the strike is bright and the ring plain.
                v = sin01(phase + bellIndex * sin01(phase * 3.5) / kTau) + bellSecond * sin01(phase * 2.0);
                bellIndex *= bellIndexStep;
                bellSecond *= bellSecondStep;
                break;
            default: {
                double p = phase;
                if (n.timbre == Timbre::Flute && t > 0.15) p *= 1.0 + 0.004 * sin01(5.2 * t);
                if (harmonic) {
                    // sin((h+1)x) = 2cos(x)sin(hx) - sin((h-1)x): one table look-up for all harmonics.
                    const double twoCos = 2.0 * sin01(p + 0.25);
                    // Weight is multiplied by tilt once per harmonic, so for Brass the third
                    // harmonic rises from 0.35² = 0.12 to 0.75² = 0.56 within 80 ms.
                    const double tilt = n.timbre == Timbre::Brass ? 0.35 + 0.4 * std::min(1.0, t / 0.08) : 1.0;
                    double previous = 0.0, current = sin01(p), weight = 1.0;
                    for (int h = 0; h < ps.count && f * (h + 1) < nyquist; ++h) {
                        v += ps.p[h].level * decay[h] * weight * current;
                        decay[h] *= decayStep[h];
                        weight *= tilt;
                        const double next = twoCos * current - previous;
                        previous = current;
                        current = next;
                    }
                } else {
                    for (int h = 0; h < ps.count; ++h) {
                        if (f * ps.p[h].ratio >= nyquist) break;
                        v += ps.p[h].level * decay[h] * sin01(p * ps.p[h].ratio);
                        decay[h] *= decayStep[h];
                    }
                }
                // Upper partials that have died away cost nothing more.
                while (ps.count > 1 && decay[ps.count - 1] < 1e-4) --ps.count;
                if (n.timbre == Timbre::Flute || n.timbre == Timbre::Whistle) {
                    // A one-pole low-pass takes the hiss off the noise. The flute's breath fades
                    // after the onset, the whistle's stays level.
                    breath = 0.85f * breath + 0.15f * rng.next();
                    v += (n.timbre == Timbre::Flute ? breathLevel : 0.08) * breath;
                    breathLevel *= breathStep;
                }
                break;
            }
        }
        buf.mix(first + i, static_cast<float>(v * env * n.amp), n.pan);
        // Phase is summed up because f changes during a glide; f * t would jump ahead. Multiplying
        // by glideStep for the held samples ends at freqEnd in equal pitch steps: from 300 to 600
        // Hz, halfway is about 424 Hz. The tail keeps that pitch.
        phase += f * invRate;
        if (i < held) f *= glideStep;
    }
}

void noise(SampleBuffer& buf, const Noise& n) {
    const double rate = buf.sampleRate();
    const long first = buf.frameAt(n.start);
    const long count = static_cast<long>(n.length * rate);
    if (count <= 0) return;
    // The added 1 keeps seed 0 from giving a zero state.
    Rng rng{n.seed * 2654435761u + 1u};
    // Trapezoidal state-variable filter: stable at any cutoff, unlike the classic form.
    const double k = 2.0 * (1.0 - 0.9 * std::clamp(n.resonance, 0.0, 1.0)) + 0.05;
    double ic1 = 0.0, ic2 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    for (long i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / count;
        // pow and tan are costly, so the coefficients are renewed every 32 samples; i = 0 sets
        // them before their first use. The sweep is geometric, so both cutoffs must be above zero:
        // from 400 to 4000 Hz, halfway is about 1265 Hz. The cap keeps tan() away from its pole at
        // half the rate.
        if (i % 32 == 0) {
            const double fc = std::min(rate * 0.45, n.cutoffFrom * std::pow(n.cutoffTo / n.cutoffFrom, x));
            const double g = std::tan(std::numbers::pi * fc / rate);
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        const double in = rng.next();
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        // v1 is the band and v2 the low output; high is what remains of the input. Multiplying the
        // band by k holds its gain at the centre to 1 at any resonance.
        const double out = n.pass == Pass::High ? in - k * v1 - v2 : n.pass == Pass::Low ? v2 : v1 * k;
        double env = 1.0;
        // x runs from 0 to 1 over the length, so the ramps stretch with it. Burst rises in the
        // first 1/200 and is down to a quarter halfway; Flat ramps over 1/50 at each end.
        switch (n.envelope) {
            case Envelope::Burst: env = std::min(1.0, x * 200.0) * (1.0 - x) * (1.0 - x); break;
            case Envelope::Swell: env = std::sin(std::numbers::pi * x); break;
            case Envelope::Flat: env = std::min({1.0, x * 50.0, (1.0 - x) * 50.0}); break;
        }
        buf.mix(first + i, static_cast<float>(out * env * n.amp), n.pan);
    }
}

void kick(SampleBuffer& buf, double start, float amp) {
    const double rate = buf.sampleRate();
    const long first = buf.frameAt(start);
    double phase = 0.0;
    for (long i = 0; i < static_cast<long>(0.3 * rate); ++i) {
        const double t = i / rate;
        // The pitch drops from 140 Hz towards 45 Hz, which makes the beat; as it moves, the phase
        // is summed up.
        const double f = 45.0 + 95.0 * std::exp(-t / 0.03);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.11);
        buf.mix(first + i, static_cast<float>(sin01(phase) * env * amp));
        phase += f / rate;
    }
}

void snare(SampleBuffer& buf, double start, float amp, std::uint32_t seed) {
    noise(buf, {.start = start, .length = 0.16, .amp = amp, .cutoffFrom = 2400, .cutoffTo = 1600,
                .resonance = 0.2, .pass = synth::Pass::Band, .envelope = Envelope::Burst, .pan = 0.0f, .seed = seed});
    note(buf, {.start = start, .length = 0.05, .freq = 210, .freqEnd = 170, .amp = amp * 0.4f, .pan = 0.0f,
               .timbre = Timbre::Sine});
}

void hat(SampleBuffer& buf, double start, float amp, std::uint32_t seed) {
    noise(buf, {.start = start, .length = 0.05, .amp = amp, .cutoffFrom = 6500, .cutoffTo = 6500,
                .resonance = 0.0, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.2f, .seed = seed});
}

void tick(SampleBuffer& buf, double start, float amp, double freq) {
    const double rate = buf.sampleRate();
    const long first = buf.frameAt(start);
    for (long i = 0; i < static_cast<long>(0.035 * rate); ++i) {
        const double t = i / rate;
        // The half-millisecond ramp avoids a step at the start. The frequency is fixed here, so
        // freq * t can serve as the phase.
        const double env = std::min(1.0, t / 0.0005) * std::exp(-t / 0.007);
        buf.mix(first + i, static_cast<float>((sin01(freq * t) + 0.4 * sin01(freq * 2.7 * t)) * env * amp));
    }
}

void clunk(SampleBuffer& buf, double start, float amp, double ring) {
    const double rate = buf.sampleRate();
    const long first = buf.frameAt(start);
    double phase = 0.0;
    for (long i = 0; i < static_cast<long>(0.45 * rate); ++i) {
        const double t = i / rate;
        const double f = 60.0 + 70.0 * std::exp(-t / 0.02);
        const double thud = sin01(phase) * std::exp(-t / 0.07);
        // The upper two partials are not whole multiples of ring, which sounds like metal, and the
        // higher ones die sooner.
        const double metal = (sin01(ring * t) * std::exp(-t / 0.12) + 0.6 * sin01(ring * 2.76 * t) * std::exp(-t / 0.06) +
                              0.3 * sin01(ring * 5.4 * t) * std::exp(-t / 0.03)) * 0.35;
        const double env = std::min(1.0, t / 0.001);
        buf.mix(first + i, static_cast<float>((thud + metal) * env * amp));
        phase += f / rate;
    }
    noise(buf, {.start = start, .length = 0.04, .amp = amp * 0.5f, .cutoffFrom = 3000, .cutoffTo = 1500,
                .resonance = 0.3, .pass = synth::Pass::Band, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 3});
}

}  // namespace Velorin::Kivuto::synth
