/*
 * Builds the list of one-shot effect clips, each a recipe around a small drawing function. Helpers
 * turn a start time, a pitch or sweep and a loudness into one synth stroke, or a run of them for
 * the sparkle, and the recipes layer these with direct synth calls. Times are in seconds from the
 * clip's start. As the finished buffer is scaled to the recipe's peak, the amplitudes inside a
 * clip set only the balance between its layers.
 */
#include "content/sound/effect_sounds.h"

#include "content/sound/drawn_sound.h"
#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"

namespace Velorin::Kivuto {
namespace {
using synth::Envelope;
using synth::Timbre;

// A sine gliding between two pitches. The direction tells paired controls apart: plus rises from
// 400 to 1200, minus falls from 900 to 300.
void pop(SampleBuffer& b, double at, double from, double to, float amp = 0.6f, double length = 0.07) {
    synth::note(b, {.start = at, .length = length, .freq = from, .freqEnd = to, .amp = amp, .pan = 0.0f,
                    .timbre = Timbre::Sine});
}

void bell(SampleBuffer& b, double at, const char* pitch, float amp, double length = 0.2) {
    synth::note(b, {.start = at, .length = length, .freq = synth::hz(pitch), .freqEnd = 0.0, .amp = amp, .pan = 0.0f,
                    .timbre = Timbre::Bell});
}

// Strews count short bells evenly over spread seconds, fading towards half of amp. With at 0.25,
// spread 0.3, count 6 and amp 0.25 they start at 0.25, 0.30 and so on to 0.50, the last at
// amplitude 0.146. A count of zero draws nothing.
void sparkle(SampleBuffer& b, double at, double spread, int count, float amp) {
    // Read in a circle, so a count above eight starts again from E6. The 8 in the index below must
    // follow the table's length.
    static constexpr const char* kHigh[] = {"E6", "G6", "C7", "A6", "D7", "G6", "E7", "C7"};
    for (int i = 0; i < count; ++i)
        synth::note(b, {.start = at + spread * i / count, .length = 0.05, .freq = synth::hz(kHigh[i % 8]),
                        .freqEnd = 0.0, .amp = amp * (1.0f - 0.5f * i / count), .pan = 0.0f, .timbre = Timbre::Bell});
}

// Band-passed noise whose cutoff sweeps from one frequency to the other. Swapping the two turns a
// zoom in into a zoom out; each caller passes its own noise seed.
void whoosh(SampleBuffer& b, double at, double length, double from, double to, float amp, std::uint32_t seed) {
    synth::noise(b, {.start = at, .length = length, .amp = amp, .cutoffFrom = from, .cutoffTo = to, .resonance = 0.6,
                     .pass = synth::Pass::Band, .envelope = Envelope::Swell, .pan = 0.0f, .seed = seed});
}

void brass(SampleBuffer& b, double at, double length, const char* pitch, float amp) {
    synth::note(b, {.start = at, .length = length, .freq = synth::hz(pitch), .freqEnd = 0.0, .amp = amp, .pan = 0.0f,
                    .timbre = Timbre::Brass});
}
}  // namespace

std::vector<SoundRecipe> effectSounds() {
    std::vector<SoundRecipe> out;
    // --- every scene -----------------------------------------------------------------
    out.push_back(drawnSound("SE901_common_btn_default", 0.16, 0.6f, [](SampleBuffer& b) { pop(b, 0, 520, 980); }));
    out.push_back(drawnSound("SE902_common_btn_close", 0.18, 0.55f, [](SampleBuffer& b) {
        pop(b, 0, 760, 380, 0.6f, 0.06);
        // The lower pop starts at 0.05 s, before the first ends at 0.06, so the two join into one
        // falling sound.
        pop(b, 0.05, 520, 300, 0.3f, 0.05);
    }));
    // --- title -----------------------------------------------------------------------
    out.push_back(drawnSound("SE102_title_btn_play", 1.1, 0.7f, [](SampleBuffer& b) {
        pop(b, 0, 500, 1000, 0.5f);
        bell(b, 0.05, "C6", 0.5f);
        bell(b, 0.15, "G6", 0.5f);
        sparkle(b, 0.25, 0.3, 6, 0.25f);
    }));
    // --- creation scene ----------------------------------------------------------------
    out.push_back(drawnSound("SE221_creation_delete", 0.55, 0.6f, [](SampleBuffer& b) {
        synth::note(b, {.start = 0, .length = 0.35, .freq = 700, .freqEnd = 180, .amp = 0.5f, .pan = 0.0f,
                        .timbre = Timbre::Flute});
        whoosh(b, 0.0, 0.4, 3000, 400, 0.4f, 21);
    }));
    out.push_back(drawnSound("SE232_creation_complete", 1.6, 0.75f, [](SampleBuffer& b) {
        const char* arp[] = {"C5", "E5", "G5", "C6"};
        // Bells climb at 0, 0.1, 0.2 and 0.3 s; the same four notes then sound together at 0.45.
        for (int i = 0; i < 4; ++i) bell(b, i * 0.1, arp[i], 0.45f);
        for (const char* p : {"C5", "E5", "G5", "C6"})
            synth::note(b, {.start = 0.45, .length = 0.5, .freq = synth::hz(p), .freqEnd = 0.0, .amp = 0.2f,
                            .pan = 0.0f, .timbre = Timbre::Marimba});
        sparkle(b, 0.5, 0.5, 8, 0.2f);
    }));
    out.push_back(drawnSound("SE233_creation_zoomin", 0.5, 0.55f, [](SampleBuffer& b) { whoosh(b, 0, 0.45, 300, 3500, 0.6f, 31); }));
    out.push_back(drawnSound("SE233_creation_zoomout", 0.5, 0.55f, [](SampleBuffer& b) { whoosh(b, 0, 0.45, 3500, 300, 0.6f, 32); }));
    out.push_back(drawnSound("SE234_creation_plus", 0.5, 0.6f, [](SampleBuffer& b) {
        pop(b, 0, 400, 1200, 0.6f, 0.09);
        sparkle(b, 0.08, 0.2, 4, 0.2f);
    }));
    out.push_back(drawnSound("SE235_creation_minus", 0.3, 0.55f, [](SampleBuffer& b) {
        pop(b, 0, 900, 300, 0.6f, 0.12);
    }));
    out.push_back(drawnSound("SE237_creation_train_blink", 0.6, 0.5f, [](SampleBuffer& b) { sparkle(b, 0, 0.3, 5, 0.35f); }));
    out.push_back(drawnSound("SE238_creation_connect_main", 1.6, 0.8f, [](SampleBuffer& b) {
        synth::clunk(b, 0, 0.8f, 700);
        synth::clunk(b, 0.12, 0.5f, 820);
        // The chord waits until 0.35 s, after both clunks have struck, and its bells last twice
        // the default length.
        for (const char* p : {"G5", "C6", "E6"}) bell(b, 0.35, p, 0.25f, 0.4);
        sparkle(b, 0.45, 0.5, 8, 0.2f);
    }));
    out.push_back(drawnSound("SE239_creation_connect", 0.5, 0.7f, [](SampleBuffer& b) { synth::clunk(b, 0, 0.8f, 950); }));
    out.push_back(drawnSound("SE245_creation_train_drag", 0.2, 0.45f, [](SampleBuffer& b) {
        synth::tick(b, 0.0, 0.5f, 1500);
        synth::tick(b, 0.06, 0.4f, 1300);
        synth::noise(b, {.start = 0, .length = 0.15, .amp = 0.3f, .cutoffFrom = 600, .cutoffTo = 500,
                         .resonance = 0.2, .pass = synth::Pass::Band, .envelope = Envelope::Swell, .pan = 0.0f, .seed = 45});
    }));
    // --- play scene controls -------------------------------------------------------------
    // The zoom sounds repeat back to back while a button is held, so they are short.
    out.push_back(drawnSound("SE302_game_zoomin", 0.22, 0.45f, [](SampleBuffer& b) { whoosh(b, 0, 0.2, 500, 2500, 0.6f, 51); }));
    out.push_back(drawnSound("SE302_game_zoomout", 0.22, 0.45f, [](SampleBuffer& b) { whoosh(b, 0, 0.2, 2500, 500, 0.6f, 52); }));
    out.push_back(drawnSound("SE303_game_camera_forward", 0.35, 0.55f, [](SampleBuffer& b) {
        whoosh(b, 0, 0.25, 600, 3000, 0.4f, 53);
        pop(b, 0.15, 700, 1100, 0.4f, 0.06);
    }));
    out.push_back(drawnSound("SE303_game_camera_back", 0.35, 0.55f, [](SampleBuffer& b) {
        whoosh(b, 0, 0.25, 3000, 600, 0.4f, 54);
        pop(b, 0.15, 1100, 700, 0.4f, 0.06);
    }));
    out.push_back(drawnSound("SE304_game_accel", 0.7, 0.6f, [](SampleBuffer& b) {
        synth::note(b, {.start = 0, .length = 0.45, .freq = 220, .freqEnd = 520, .amp = 0.4f, .pan = 0.0f,
                        .timbre = Timbre::Brass});
        // The gaps shrink as the train gathers speed: ticks fall at 0.05, 0.165, 0.23 and 0.245 s.
        // The formula holds for four ticks only; a fifth would come out at 0.21, before the
        // fourth.
        for (int i = 0; i < 4; ++i) synth::tick(b, 0.05 + i * (0.14 - 0.025 * i), 0.3f, 1200);
    }));
    out.push_back(drawnSound("SE304_game_brake", 0.8, 0.5f, [](SampleBuffer& b) {
        synth::note(b, {.start = 0, .length = 0.5, .freq = 2100, .freqEnd = 1900, .amp = 0.2f, .pan = 0.0f,
                        .timbre = Timbre::Flute});
        synth::noise(b, {.start = 0, .length = 0.7, .amp = 0.4f, .cutoffFrom = 4000, .cutoffTo = 2000,
                         .resonance = 0.1, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 55});
    }));
    // --- miles and roulette ------------------------------------------------------------
    out.push_back(drawnSound("SE401_mile_gauge_sweep", 1.3, 0.6f, [](SampleBuffer& b) {
        synth::note(b, {.start = 0, .length = 1.0, .freq = 300, .freqEnd = 1200, .amp = 0.3f, .pan = 0.0f,
                        .timbre = Timbre::Flute});
        // One tick for each tenth of the one-second glide, climbing with it from 2000 to 3350.
        for (int i = 0; i < 10; ++i) synth::tick(b, i * 0.1, 0.15f, 2000 + 150 * i);
    }));
    out.push_back(drawnSound("SE402_mile_gauge_full", 1.2, 0.7f, [](SampleBuffer& b) {
        bell(b, 0, "E6", 0.45f);
        bell(b, 0.12, "A6", 0.45f);
        sparkle(b, 0.2, 0.4, 6, 0.2f);
    }));
    out.push_back(drawnSound("SE403_mile_roulette", 2.05, 0.55f, [](SampleBuffer& b) {
        // The last of these falls at 1.92 s. The slowing-down clip starts with the same 0.08 s gap
        // and the same two pitches, so change both together.
        for (int i = 0; i < 25; ++i) synth::tick(b, i * 0.08, 0.5f, i % 2 ? 2200 : 2600);
    }));
    out.push_back(drawnSound("SE404_mile_roulette_stop", 0.5, 0.65f, [](SampleBuffer& b) {
        pop(b, 0, 600, 1000, 0.5f);
        synth::clunk(b, 0.05, 0.5f, 1400);
    }));
    out.push_back(drawnSound("SE405_mile_decel", 2.8, 0.55f, [](SampleBuffer& b) {
        double t = 0.0, gap = 0.08;
        // The gap is added before it widens by 12 percent, so ticks fall at 0, 0.08, 0.17, 0.27 s
        // and so on. The fourteenth, at about 2.24 s, is the last, as the next would come at 2.59,
        // past the limit.
        for (int i = 0; t < 2.5; ++i, t += gap, gap *= 1.12) synth::tick(b, t, 0.5f, i % 2 ? 2200 : 2600);
    }));
    out.push_back(drawnSound("SE406_mile_blink", 0.7, 0.55f, [](SampleBuffer& b) {
        bell(b, 0, "C7", 0.4f);
        bell(b, 0.08, "G6", 0.3f);
    }));
    out.push_back(drawnSound("SE407_mile_get", 3.2, 0.85f, [](SampleBuffer& b) {
        // Ta-ta-ta taaa, ta taaaa: a little fanfare over a drum roll and a final chord.
        struct Step {
            double at, length;
            const char* pitch;
        } tune[] = {{0.0, 0.12, "G4"}, {0.15, 0.12, "G4"}, {0.3, 0.12, "G4"}, {0.45, 0.5, "C5"},
                    {1.0, 0.14, "A4"}, {1.15, 0.14, "B4"}, {1.3, 1.2, "C5"}};
        for (const Step& s : tune) brass(b, s.at, s.length, s.pitch, 0.4f);
        // These lower notes share the start and length of the tune's last step, so a change there
        // must be repeated here.
        for (const char* p : {"E4", "G4", "C4"}) brass(b, 1.3, 1.2, p, 0.18f);
        // Twelve hits swell from 0.05 to 0.16 and end at 0.385 s, just ahead of the long C5 and
        // its kick at 0.45. Each has its own noise seed.
        for (int i = 0; i < 12; ++i) synth::snare(b, i * 0.035, 0.05f + 0.01f * i, 100 + i);
        synth::kick(b, 0.45, 0.5f);
        synth::kick(b, 1.3, 0.6f);
        synth::noise(b, {.start = 1.3, .length = 1.5, .amp = 0.12f, .cutoffFrom = 7000, .cutoffTo = 5000,
                         .resonance = 0.0, .pass = synth::Pass::High, .envelope = Envelope::Burst, .pan = 0.0f, .seed = 77});
        sparkle(b, 1.4, 0.8, 10, 0.15f);
    }));
    return out;
}

}  // namespace Velorin::Kivuto
