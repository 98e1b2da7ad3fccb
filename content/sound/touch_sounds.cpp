/*
 * Builds a list of recipes, one per short touch sound, without computing any samples. When a
 * recipe's job runs, make() creates a mono buffer, lets the recipe's own function draw notes and
 * noise into it, and finishes it at the given peak. Because of that last scaling, amplitudes
 * inside a sound set the balance between its parts, not its loudness. Lengths are chosen together
 * with the timbres' tails: what rings past the buffer is cut off and covered by the closing fade.
 */
#include "content/sound/touch_sounds.h"

#include <functional>

#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"

namespace Velorin::Kivuto {
namespace {
using synth::Envelope;
using synth::Timbre;
using Clip = std::shared_ptr<const engine::AudioClip>;

constexpr int kRate = 44100;

// The job runs long after this returns, so everything is captured by value. name is kept as a bare
// pointer, however, so it must be a string literal or live as long as the recipe.
SoundRecipe make(const char* name, double seconds, float peak, std::function<void(SampleBuffer&)> draw) {
    return SoundRecipe::whole(name, [name, seconds, peak, draw = std::move(draw)] {
        SampleBuffer buf(kRate, seconds);
        draw(buf);
        return buf.finish(name, peak);
    });
}

// A pitch name that hz() cannot read gives a silent note; an unreadable glideTo gives a note
// without a glide.
void tone(SampleBuffer& b, double at, double length, const char* pitch, float amp, Timbre timbre,
          const char* glideTo = nullptr) {
    synth::note(b, {.start = at, .length = length, .freq = synth::hz(pitch),
                    .freqEnd = glideTo ? synth::hz(glideTo) : 0.0, .amp = amp, .pan = 0.0f, .timbre = timbre});
}

}  // namespace

std::vector<SoundRecipe> touchSounds() {
    std::vector<SoundRecipe> out;
    // "Not now": two soft wooden notes stepping down, quieter than a button.
    out.push_back(make("PointNotNow", 0.5, 0.4f, [](SampleBuffer& b) {
        // A marimba note may ring 0.9 s past its held part, so the 0.5 s buffer cuts both notes
        // short; the 10 ms fade in finish() prevents a click there.
        tone(b, 0.0, 0.12, "E4", 0.4f, Timbre::Marimba);
        tone(b, 0.16, 0.18, "C4", 0.35f, Timbre::Marimba);
    }));
    // A train against a buffer stop: a soft thud, then the buffers' springs.
    out.push_back(make("BufferBump", 0.7, 0.7f, [](SampleBuffer& b) {
        // The thud starts at once and the two gliding notes 30 and 50 ms later, so the blow is
        // heard before the springs.
        synth::clunk(b, 0.0, 0.8f, 420);
        synth::note(b, {.start = 0.03, .length = 0.35, .freq = 330, .freqEnd = 180, .amp = 0.3f, .pan = 0.0f,
                        .timbre = Timbre::Pluck});
        synth::note(b, {.start = 0.05, .length = 0.3, .freq = 660, .freqEnd = 520, .amp = 0.12f, .pan = 0.0f,
                        .timbre = Timbre::Sine});
    }));
    // --- a tapped train --------------------------------------------------------------
    // An electric train's two-tone horn.
    out.push_back(make("TrainHorn", 1.0, 0.7f, [](SampleBuffer& b) {
        // Two notes at the same start make a chord. Brass releases in 0.06 s, so the first chord
        // ends at 0.32 + 0.06 = 0.38, just where the second begins.
        for (const char* p : {"A4", "C#5"}) tone(b, 0.0, 0.32, p, 0.35f, Timbre::Brass);
        for (const char* p : {"F#4", "A4"}) tone(b, 0.38, 0.42, p, 0.35f, Timbre::Brass);
    }));
    // A bullet train's bright chime, three notes up.
    out.push_back(make("TrainHornHigh", 1.0, 0.7f, [](SampleBuffer& b) {
        // Each flute note fades for 0.08 s under the next one, which ties them together. The bell,
        // an octave part above the last, starts with it and rings to the end.
        tone(b, 0.0, 0.16, "E5", 0.35f, Timbre::Flute);
        tone(b, 0.16, 0.16, "G#5", 0.35f, Timbre::Flute);
        tone(b, 0.32, 0.4, "B5", 0.4f, Timbre::Flute);
        tone(b, 0.32, 0.4, "E6", 0.15f, Timbre::Bell);
    }));
    // A steam engine's whistle: a short toot and a long one.
    out.push_back(make("TrainWhistle", 1.3, 0.7f, [](SampleBuffer& b) {
        // The toot's 0.15 s release runs to 0.35 s, so it overlaps the long whistle by 50 ms. The
        // steam noise sets in 20 ms before that whistle.
        synth::note(b, {.start = 0.0, .length = 0.2, .freq = 620, .freqEnd = 630, .amp = 0.4f, .pan = 0.0f,
                        .timbre = Timbre::Whistle});
        synth::note(b, {.start = 0.3, .length = 0.7, .freq = 615, .freqEnd = 600, .amp = 0.45f, .pan = 0.0f,
                        .timbre = Timbre::Whistle});
        synth::noise(b, {.start = 0.28, .length = 0.75, .amp = 0.08f, .cutoffFrom = 3000, .cutoffTo = 2000,
                         .resonance = 0.2, .pass = synth::Pass::Band, .envelope = Envelope::Flat, .pan = 0.0f, .seed = 411});
    }));
    // --- tapped scenery ---------------------------------------------------------------
    // Houses, shops and buildings: a doorbell.
    out.push_back(make("TapHouse", 1.0, 0.6f, [](SampleBuffer& b) {
        tone(b, 0.0, 0.3, "E5", 0.4f, Timbre::Bell);
        tone(b, 0.32, 0.45, "C5", 0.4f, Timbre::Bell);
    }));
    // Trees: leaves rustle and a bird answers.
    out.push_back(make("TapTree", 0.9, 0.55f, [](SampleBuffer& b) {
        synth::noise(b, {.start = 0.0, .length = 0.45, .amp = 0.35f, .cutoffFrom = 5000, .cutoffTo = 2500,
                         .resonance = 0.1, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 421});
        // Chirps start at 0.35, 0.46 and 0.57 s, each gliding upwards and each higher than the
        // last: 2800, 3100, then 3400 Hz.
        for (int i = 0; i < 3; ++i)
            synth::note(b, {.start = 0.35 + 0.11 * i, .length = 0.07, .freq = 2800.0 + 300 * i, .freqEnd = 3600.0 + 200 * i,
                            .amp = 0.22f, .pan = 0.0f, .timbre = Timbre::Sine});
    }));
    // The windmills: their sails rush round.
    out.push_back(make("TapWindmill", 1.2, 0.55f, [](SampleBuffer& b) {
        // Swells of 0.3 s start every 0.22 s, so each rises while the previous one dies away. The
        // last ends at 0.96 s, inside the buffer, and separate seeds keep them from repeating the
        // same noise.
        for (int i = 0; i < 4; ++i)
            synth::noise(b, {.start = 0.22 * i, .length = 0.3, .amp = 0.3f, .cutoffFrom = 500.0 + 200.0 * i, .cutoffTo = 1400.0 + 200.0 * i,
                             .resonance = 0.5, .pass = synth::Pass::Band, .envelope = Envelope::Swell, .pan = 0.0f,
                             .seed = 431u + static_cast<std::uint32_t>(i)});
    }));
    // The Ferris wheel: a music box.
    out.push_back(make("TapFerrisWheel", 1.6, 0.6f, [](SampleBuffer& b) {
        const char* tune[] = {"C6", "E6", "G6", "C7", "G6", "E6", "D6", "G6"};
        // The last note starts at 0.91 s, which leaves about 0.7 s of the buffer for it to ring.
        for (int i = 0; i < 8; ++i) tone(b, 0.13 * i, 0.12, tune[i], 0.3f, Timbre::Bell);
    }));
    // Water: a bloop and a plop.
    out.push_back(make("TapWater", 0.6, 0.6f, [](SampleBuffer& b) {
        // Fast upward glides give the drop sound. The second starts as the first is fading out at
        // 0.15 s.
        synth::note(b, {.start = 0.0, .length = 0.12, .freq = 260, .freqEnd = 900, .amp = 0.5f, .pan = 0.0f,
                        .timbre = Timbre::Sine});
        synth::note(b, {.start = 0.15, .length = 0.1, .freq = 420, .freqEnd = 1100, .amp = 0.3f, .pan = 0.0f,
                        .timbre = Timbre::Sine});
    }));
    // Blocks and hills: a springy boing.
    out.push_back(make("TapBlock", 0.7, 0.6f, [](SampleBuffer& b) {
        synth::note(b, {.start = 0.0, .length = 0.45, .freq = 520, .freqEnd = 160, .amp = 0.45f, .pan = 0.0f,
                        .timbre = Timbre::Pluck});
    }));
    // Farms: a low, friendly moo.
    out.push_back(make("TapFarm", 1.2, 0.6f, [](SampleBuffer& b) {
        // The flute runs about an octave above the brass, 300 over 150 Hz, and starts slightly
        // later, so the two blend into one voice.
        synth::note(b, {.start = 0.0, .length = 0.85, .freq = 150, .freqEnd = 120, .amp = 0.45f, .pan = 0.0f,
                        .timbre = Timbre::Brass});
        synth::note(b, {.start = 0.05, .length = 0.75, .freq = 300, .freqEnd = 235, .amp = 0.12f, .pan = 0.0f,
                        .timbre = Timbre::Flute});
    }));
    // Landmarks: a little fanfare.
    out.push_back(make("TapCheer", 1.2, 0.65f, [](SampleBuffer& b) {
        tone(b, 0.0, 0.12, "C5", 0.3f, Timbre::Brass);
        tone(b, 0.13, 0.12, "E5", 0.3f, Timbre::Brass);
        tone(b, 0.26, 0.12, "G5", 0.3f, Timbre::Brass);
        // Four notes sound together, so each is quieter than the single ones before: 4 * 0.18 can
        // add up to 0.72.
        for (const char* p : {"C5", "E5", "G5", "C6"}) tone(b, 0.4, 0.5, p, 0.18f, Timbre::Brass);
    }));
    // The grass: a soft pop.
    out.push_back(make("TapGrass", 0.3, 0.35f, [](SampleBuffer& b) {
        // With a single note the amplitude cancels out: finish() brings it to 0.35 whatever is
        // given here.
        synth::note(b, {.start = 0.0, .length = 0.06, .freq = 380, .freqEnd = 720, .amp = 0.4f, .pan = 0.0f,
                        .timbre = Timbre::Sine});
    }));
    return out;
}

}  // namespace Velorin::Kivuto
