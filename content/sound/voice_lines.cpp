/*
 * Makes the phrases of the table below into audio clips, from a recording when a usable one
 * carries the phrase's name and otherwise from a small formant synthesiser. makeLine takes that
 * choice for one row: voiceFromRecording decodes, trims and smooths, and a null from it sends the
 * row to babble. The functions that walk the table differ in timing: makeVoiceLines makes the
 * clips at once, voiceLines wraps each row in a recipe that does the work later, and
 * allVoiceLinesRecorded only tests the recordings.
 */
#include "content/sound/voice_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

#include "content/sound/sample_buffer.h"
#include "engine/audio/wav_codec.h"

namespace Velorin::Kivuto {
namespace {
struct Line {
    const char* name;
    const char* syllables;
};
// The name is both the key compared with a recording's name and the name of the finished clip. The
// syllables are read by babble, which needs the tokens parted by spaces.
constexpr Line kLines[] = {
    {"V101_title_call", "ki ka n sha _ ki vu to !"},
    {"V207_creation_go", "shu q pa tsu _ shi n ko u !"},
    {"V240_creation_connect_main1", "ga q cha n !"},
    {"V242_creation_select_first", "sa i sho no _ sha ryo u o _ e ra n de ne"},
    {"V243_creation_select_next", "tsu gi no _ sha ryo u o _ e ra n de ne"},
    {"V244_creation_complete", "de ki ta !"},
};

constexpr int kVoiceRate = 22050;

struct Formants {
    double f1, f2, f3;
};
// Adult Japanese vowel formants raised by a fifth for a child-like voice.
Formants vowelFormants(char v) {
    constexpr double k = 1.25;
    switch (v) {
        case 'a': return {800 * k, 1300 * k, 2600 * k};
        case 'i': return {300 * k, 2300 * k, 3000 * k};
        case 'u': return {350 * k, 1300 * k, 2400 * k};
        case 'e': return {500 * k, 1900 * k, 2600 * k};
        case 'o': return {500 * k, 900 * k, 2500 * k};
        default: return {300 * k, 1100 * k, 2400 * k};  // the nasal "n"
    }
}
// The weight of a formant at frequency f: 1 at its centre, 0.5 one width away, 0.2 two widths
// away.
double resonance(double f, double centre, double width) {
    const double d = (f - centre) / width;
    return 1.0 / (1.0 + d * d);
}

// Noise between -1 and 1. The state must not be zero, since the shifts would then give zero for
// ever; the fixed seed makes a phrase come out the same at each making.
struct Xorshift {
    std::uint32_t s = 0x1234567u;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

// The pieces are views into text, which must outlive them. Runs of spaces give no empty piece, and
// after the last space find returns npos, which min turns into the end of the text.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}
}  // namespace

std::shared_ptr<const engine::AudioClip> babble(const char* name, const char* syllables) {
    const auto parts = split(syllables);
    const bool excited = !parts.empty() && parts.back() == "!";
    const double mora = 0.15;
    // A syllable lasts lead + length = mora + lead / 2, so a hiss takes 0.18 s, not 0.15. The
    // extra 0.3 s covers such overruns and the 0.05 s before the first syllable.
    SampleBuffer buf(kVoiceRate, parts.size() * mora + 0.3);
    Xorshift rng;
    const double rate = kVoiceRate;
    double t0 = 0.05;
    // Phase and formants carry over between syllables, so the pitch wave does not jump and each
    // vowel glides out of the one before.
    double phase = 0.0;
    Formants previous = vowelFormants('a');
    int index = 0;
    const int voiced = static_cast<int>(std::count_if(parts.begin(), parts.end(), [](std::string_view p) {
        return p != "_" && p != "q" && p != "!";
    }));
    for (std::string_view p : parts) {
        if (p == "_") {
            t0 += mora * 0.8;
            continue;
        }
        if (p == "q") {
            t0 += mora * 0.5;
            continue;
        }
        if (p == "!") continue;
        const char vowel = p.back() == 'n' ? 'n' : p.back();
        const std::string_view consonant = p.size() > 1 ? p.substr(0, p.size() - 1) : std::string_view();
        // Looks through the whole consonant, so "tsu" and "cha" are hisses. The stop test sees
        // only the first letter and must rule these out.
        const bool hiss = consonant.find('s') != std::string_view::npos || consonant.find('c') != std::string_view::npos;
        const bool stop = !consonant.empty() && std::strchr("ktp", consonant[0]) && !hiss;
        // Consonant before the vowel: a hiss, or a stop (a short closure, then a click of breath).
        const double lead = hiss ? 0.06 : stop ? 0.04 : 0.01;
        const double noiseFrom = stop ? 0.03 : 0.0;
        const double noiseAmp = hiss ? 0.12 : stop ? 0.2 : 0.0;
        for (long i = static_cast<long>(noiseFrom * rate); i < static_cast<long>(lead * rate); ++i) {
            // A half sine lets the noise swell and die away without a step. A stop stays silent
            // for 0.03 s, then sounds for 0.01 s.
            const double x = (i / rate - noiseFrom) / (lead - noiseFrom);
            buf.mix(buf.frameAt(t0) + i, static_cast<float>(rng.next() * noiseAmp * std::sin(std::numbers::pi * x)));
        }
        // The vowel: harmonics of a moving pitch, weighted by the vowel's formants.
        const Formants target = vowelFormants(vowel);
        const double length = mora - lead * 0.5;
        const long start = buf.frameAt(t0 + lead);
        // Runs from 0 to 1 over the voiced syllables; the max avoids dividing by zero when there
        // is just one.
        const double progress = static_cast<double>(index) / std::max(1, voiced - 1);
        // The melody climbs from 300 Hz to 336 at progress 0.3125, is back by 0.625 and stays
        // level.
        const double base = 300.0 * (1.0 + 0.12 * std::sin(std::numbers::pi * std::min(1.0, progress * 1.6)));
        // Used on the last voiced syllable alone: it slides from 300 Hz up to 375 after a closing
        // "!", else down to 276.
        const double end = excited && index == voiced - 1 ? 1.25 : 0.92;
        for (long i = 0; i < static_cast<long>(length * rate); ++i) {
            const double x = i / (length * rate);
            const double glide = std::min(1.0, x * 4.0);
            const Formants f{previous.f1 + (target.f1 - previous.f1) * glide, previous.f2 + (target.f2 - previous.f2) * glide,
                             previous.f3 + (target.f3 - previous.f3) * glide};
            const double f0 = base * (index == voiced - 1 ? 1.0 + (end - 1.0) * x : 1.0);
            double v = 0.0;
            // At 300 Hz this sums 16 harmonics, up to 4800 Hz, well under half the sample rate,
            // where they would fold back as false tones.
            for (int h = 1; h * f0 < 5000.0; ++h) {
                const double hf = h * f0;
                const double w = resonance(hf, f.f1, 90) + 0.7 * resonance(hf, f.f2, 120) + 0.3 * resonance(hf, f.f3, 160);
                v += w / std::sqrt(h) * std::sin(2.0 * std::numbers::pi * phase * h);
            }
            const double env = std::min({1.0, x * 12.0, (1.0 - x) * 4.0}) * (vowel == 'n' ? 0.6 : 1.0);
            buf.mix(start + i, static_cast<float>(v * env * 0.2));
            phase += f0 / rate;
            // Since h is whole, dropping full cycles leaves each harmonic's sine unchanged.
            phase -= std::floor(phase);
        }
        previous = target;
        t0 += lead + length;
        ++index;
    }
    return buf.finish(name, 0.8f);
}

// Gives null for data that cannot be decoded, is not mono, has no frames or never rises above the
// gate.
std::shared_ptr<const engine::AudioClip> voiceFromRecording(const char* name, std::span<const unsigned char> wav) {
    auto clip = engine::decodeWav(name, wav);
    if (!clip || clip->channels() != 1 || clip->frameCount() == 0) return nullptr;
    const std::vector<float> s = clip->floatSamples();
    const float gate = 0.01f;
    auto first = std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) > gate; });
    auto last = std::find_if(s.rbegin(), s.rend(), [&](float v) { return std::fabs(v) > gate; });
    if (first == s.end()) return nullptr;
    // Keeps 20 ms on both sides, 441 samples at 22050 Hz, so soft starts and tails below the gate
    // survive.
    const long margin = clip->sampleRate() / 50;
    const long from = std::max<long>(0, (first - s.begin()) - margin);
    // Counting back from rend gives the index just past the last loud sample: with 1000 samples
    // and the last loud one at 899, it is 900.
    const long to = std::min<long>(static_cast<long>(s.size()), static_cast<long>(s.rend() - last) + margin);
    SampleBuffer buf(clip->sampleRate(), static_cast<double>(to - from) / clip->sampleRate());
    // A gentle low-pass takes the edge off the synthesiser's buzz.
    float smooth = 0.0f;
    // The buffer was sized in seconds, so its frame count may round differently from to - from;
    // the loop respects both.
    for (long i = from; i < to && i - from < buf.frames(); ++i) {
        smooth += 0.55f * (s[i] - smooth);
        buf.mix(i - from, smooth);
    }
    return buf.finish(name, 0.8f);
}

namespace {
// A line from its recording when there is a good one, else a stand-in.
std::shared_ptr<const engine::AudioClip> makeLine(const Line& line, std::span<const EmbeddedFile> recordings,
                                                  bool& spoken) {
    std::shared_ptr<const engine::AudioClip> clip;
    // The search does not stop at a match, so among recordings of one name the last decides, even
    // if it is unusable.
    for (const EmbeddedFile& r : recordings)
        if (std::strcmp(r.name, line.name) == 0) clip = voiceFromRecording(line.name, {r.data, r.size});
    spoken = clip != nullptr;
    return clip ? clip : babble(line.name, line.syllables);
}
}  // namespace

VoiceLines makeVoiceLines(std::span<const EmbeddedFile> recordings) {
    VoiceLines out;
    for (const Line& line : kLines) {
        bool spoken = false;
        out.clips.push_back(makeLine(line, recordings, spoken));
        out.spoken += spoken ? 1 : 0;
    }
    return out;
}

// Each recipe refers to its row in the static table, which stays valid, but its copied span does
// not own the recordings' bytes.
std::vector<SoundRecipe> voiceLines(std::span<const EmbeddedFile> recordings) {
    std::vector<SoundRecipe> out;
    for (const Line& line : kLines)
        out.push_back(SoundRecipe::whole(line.name, [&line, recordings] {
            bool spoken = false;
            return makeLine(line, recordings, spoken);
        }));
    return out;
}

// Decodes and trims each matching recording just to see whether it works, so it costs about as
// much as making the clips; it stops at the first line without one.
bool allVoiceLinesRecorded(std::span<const EmbeddedFile> recordings) {
    for (const Line& line : kLines) {
        bool spoken = false;
        for (const EmbeddedFile& r : recordings)
            if (std::strcmp(r.name, line.name) == 0) spoken = voiceFromRecording(line.name, {r.data, r.size}) != nullptr;
        if (!spoken) return false;
    }
    return true;
}

}  // namespace Velorin::Kivuto
