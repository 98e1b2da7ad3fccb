/*
 * Turns two songs written as text into looping stereo clips. A job splits the chord and melody
 * strings into words and, on construction, queues every note and drum hit as a closure without
 * drawing any. Each step then draws one closure into the job's buffer, and take finishes the clip
 * once step has returned true. The songs are constants that live as long as the program, which
 * matters because jobs and recipes refer to them instead of holding copies.
 */
#include "content/sound/music_loops.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/sample_buffer.h"
#include "content/sound/synth.h"
#include "engine/core/log.h"

namespace Velorin::Kivuto {
namespace {
using synth::Timbre;

// A rate at which both tempos give whole samples per eighth note, so bars (and the loop)
// end on exact frames.
constexpr int kRate = 32000;

enum class Groove { Bounce, Train };

struct Song {
    const char* name;
    int bpm;
    Groove groove;
    Timbre lead;
    const char* chords;  // one per bar
    const char* melody;  // "E5:2" = E5 for two eighths, "r:2" = rest, "|" between bars
    float peak;          // the play scene's tune sits lower, under the train's wheels
};

// clang-format off
constexpr Song kCreation{"BGM_creation_loop", 120, Groove::Bounce, Timbre::Marimba,
    "C F G C  C F G C  F G Em Am  F G C C",
    "E5:2 E5:1 F5:1 G5:2 C6:2 | A5:2 A5:1 G5:1 F5:4 | D5:2 D5:1 E5:1 F5:2 B5:2 | C6:2 G5:2 E5:4 |"
    "E5:2 E5:1 F5:1 G5:2 C6:2 | A5:2 A5:1 G5:1 F5:4 | D5:2 F5:2 E5:2 D5:2 | C5:6 r:2 |"
    "A5:2 C6:2 A5:2 F5:2 | G5:2 B5:2 G5:2 D5:2 | E5:2 G5:2 B5:2 G5:2 | A5:4 E5:4 |"
    "F5:2 A5:2 C6:2 A5:2 | G5:2 F5:2 E5:2 D5:2 | C5:2 E5:2 G5:2 C6:2 | C6:4 G5:2 D5:2", 0.8f};

constexpr Song kGame{"BGM_game_loop", 150, Groove::Train, Timbre::Flute,
    "F Bb C F  F Bb C F  Bb F C F  Bb F G C  F Bb C F",
    "C5:2 F5:2 A5:2 F5:2 | D5:2 F5:1 G5:1 A5:2 Bb5:2 | C6:3 A5:1 G5:2 E5:2 | F5:6 r:2 |"
    "C5:2 F5:2 A5:2 C6:2 | D6:2 C6:1 Bb5:1 A5:2 G5:2 | E5:2 G5:2 C6:2 Bb5:2 | A5:6 r:2 |"
    "D6:2 D6:1 C6:1 Bb5:2 F5:2 | A5:2 A5:1 G5:1 F5:4 | G5:2 A5:2 Bb5:2 G5:2 | A5:2 F5:2 C5:4 |"
    "D6:2 D6:1 C6:1 Bb5:2 F5:2 | A5:2 C6:2 A5:2 F5:2 | G5:2 B5:2 D6:2 B5:2 | C6:2 G5:2 E5:2 G5:2 |"
    "C5:2 F5:2 A5:2 F5:2 | D5:2 F5:1 G5:1 A5:2 Bb5:2 | C6:3 A5:1 G5:2 E5:2 | F5:4 r:2 C5:2", 0.42f};
// clang-format on

std::vector<std::string_view> words(std::string_view text) {
    // The pieces are views into text and last only as long as it does. Runs of spaces and bars
    // yield no empty pieces.
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '|')) ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '|') ++end;
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// Root (octave 3) and whether the chord is minor, from "C", "Bb", "Em".
struct Chord {
    double root;
    bool minor;
};
Chord chordOf(std::string_view name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    if (minor) name.remove_suffix(1);
    // "Em" has lost its m by now and looks up "E3"; "Bb" looks up "Bb3".
    return {synth::hz(std::string(name) + "3"), minor};
}

// Eight eighths to a bar: 16 chords at 120 bpm give 16 * 8 * 0.25 s and 20 at 150 bpm give 20 * 8
// * 0.2 s, so both tunes last 32 s.
double songSeconds(const Song& song) { return words(song.chords).size() * 8 * (60.0 / song.bpm / 2.0); }

// A tune made one instrument stroke at a time, each step one stroke: the melody with its
// echo, then the band.
class SongJob : public SoundJob {
public:
    // The closures queued by plan hold this job's address, so it must stay where it was built.
    // Planning waits for the constructor body, when the queue already exists.
    explicit SongJob(const Song& song) : song_(song), buf_(kRate, songSeconds(song), 2, true, SampleBuffer::Holding::Pcm16) { plan(); }
    // Returns true with the last stroke drawn; a further call draws nothing and returns true
    // again.
    bool step() override {
        if (next_ < strokes_.size()) strokes_[next_++]();
        return next_ >= strokes_.size();
    }
    std::shared_ptr<const engine::AudioClip> take() override { return buf_.finish(song_.name, song_.peak); }

private:
    void plan() {
        const Song& song = song_;
        const double eighth = 60.0 / song.bpm / 2.0;
        const double bar = eighth * 8.0;
        int position = 0;  // in eighths
        for (std::string_view w : words(song.melody)) {
            const auto colon = w.find(':');
            if (colon == std::string_view::npos) continue;
            const int eighths = std::stoi(std::string(w.substr(colon + 1)));
            const std::string_view pitch = w.substr(0, colon);
            const double at = position * eighth;
            if (pitch != "r") {
                const synth::Note n{.start = at, .length = eighths * eighth * 0.9, .freq = synth::hz(pitch),
                                    .freqEnd = 0.0, .amp = 0.34f, .pan = -0.3f, .timbre = song.lead};
                // The melody comes back a dotted quarter later, quieter and on the other
                // side (past the end it comes in at the start: the buffer loops).
                synth::Note echo = n;
                // Three eighths are 0.75 s at 120 bpm and 0.6 s at 150.
                echo.start += 3 * eighth;
                echo.amp *= 0.3f;
                echo.pan = -n.pan;
                strokes_.push_back([this, n, echo] {
                    synth::note(buf_, n);
                    synth::note(buf_, echo);
                });
            }
            position += eighths;
        }
        const auto chords = words(song.chords);
        // Sixteen chords need a melody of 128 eighths. A mismatch is only logged: the buffer's
        // length follows the chords, so a longer melody wraps over the start.
        if (position != static_cast<int>(chords.size()) * 8)
            engine::Log::error(song.name, ": melody and chords differ in length");
        // These helpers only queue a stroke. Its arguments are captured by value because it runs
        // after this method has returned.
        auto note = [this](synth::Note n) { strokes_.push_back([this, n] { synth::note(buf_, n); }); };
        auto kick = [this](double t, float amp) { strokes_.push_back([this, t, amp] { synth::kick(buf_, t, amp); }); };
        auto snare = [this](double t, float amp, std::uint32_t seed) {
            strokes_.push_back([this, t, amp, seed] { synth::snare(buf_, t, amp, seed); });
        };
        auto hat = [this](double t, float amp, std::uint32_t seed) {
            strokes_.push_back([this, t, amp, seed] { synth::hat(buf_, t, amp, seed); });
        };
        for (std::size_t b = 0; b < chords.size(); ++b) {
            const Chord c = chordOf(chords[b]);
            const double t0 = b * bar;
            // Equal-tempered steps above the root: 3 or 4 semitones for the third, 7 for the
            // fifth. A minor chord on 220 Hz gets about 261.6 and 329.6 Hz. The bass halves its
            // notes and the chords double theirs, which keeps them apart.
            const double third = c.root * (c.minor ? 1.1892 : 1.2599), fifth = c.root * 1.4983;
            // Bass: root and fifth on the strong beats.
            for (int beat = 0; beat < 4; beat += 2)
                note({.start = t0 + beat * 2 * eighth, .length = 2 * eighth * 0.85,
                      .freq = (beat == 0 ? c.root : fifth) / 2.0, .freqEnd = 0.0, .amp = 0.42f, .pan = 0.0f,
                      .timbre = Timbre::Bass});
            if (song.groove == Groove::Bounce) {
                // Soft chords on every off-beat, bass drum and snap.
                for (int beat = 0; beat < 4; ++beat) {
                    for (double f : {c.root * 2, third * 2, fifth * 2})
                        note({.start = t0 + (2 * beat + 1) * eighth, .length = eighth * 0.8, .freq = f, .freqEnd = 0.0,
                              .amp = 0.07f, .pan = 0.35f, .timbre = Timbre::Pluck});
                    // Kicks take beats 0 and 2, snares 1 and 3. Snare seeds run on from bar to
                    // bar, 2 and 4 and then 6 and 8, so no two hits share one.
                    if (beat % 2 == 0) kick(t0 + beat * 2 * eighth, 0.45f);
                    else snare(t0 + beat * 2 * eighth, 0.10f, static_cast<std::uint32_t>(b * 4 + beat + 1));
                    hat(t0 + (2 * beat + 1) * eighth, 0.05f, static_cast<std::uint32_t>(b * 8 + beat));
                }
            } else {
                // Oom-pah under a "chugga" of hats, like wheels on rail joints.
                for (int beat = 1; beat < 4; beat += 2)
                    for (double f : {c.root * 2, third * 2, fifth * 2})
                        note({.start = t0 + beat * 2 * eighth, .length = eighth * 0.9, .freq = f, .freqEnd = 0.0,
                              .amp = 0.08f, .pan = 0.3f, .timbre = Timbre::Pluck});
                for (int e = 0; e < 8; ++e) {
                    // Odd eighths are twice as loud as even ones. Each bar owns a block of 16
                    // seeds: the first eight go to these hats, the rest to the quieter ones
                    // halfway between.
                    hat(t0 + e * eighth, e % 2 ? 0.07f : 0.035f, static_cast<std::uint32_t>(b * 16 + e));
                    hat(t0 + (e + 0.5) * eighth, 0.02f, static_cast<std::uint32_t>(b * 16 + e + 8));
                }
                // Kicks meet the bass on eighths 0 and 4; the snares below meet the chords on 2
                // and 6.
                kick(t0, 0.4f);
                kick(t0 + 4 * eighth, 0.4f);
                snare(t0 + 2 * eighth, 0.07f, static_cast<std::uint32_t>(b * 2 + 1));
                snare(t0 + 6 * eighth, 0.07f, static_cast<std::uint32_t>(b * 2 + 2));
            }
        }
    }

    const Song& song_;
    SampleBuffer buf_;
    std::vector<std::function<void()>> strokes_;
    std::size_t next_ = 0;
};
}  // namespace

std::vector<SoundRecipe> musicLoops() {
    std::vector<SoundRecipe> out;
    // The pointer is captured by value, so each recipe keeps its own song. The job and its buffer
    // are built only when the recipe is run.
    for (const Song* song : {&kCreation, &kGame})
        out.push_back({song->name, [song] { return std::make_unique<SongJob>(*song); }});
    return out;
}

}  // namespace Velorin::Kivuto
