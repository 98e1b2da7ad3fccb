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

Clip make(const char* name, double seconds, float peak, const std::function<void(SampleBuffer&)>& draw) {
    SampleBuffer buf(kRate, seconds);
    draw(buf);
    return buf.finish(name, peak);
}

void tone(SampleBuffer& b, double at, double length, const char* pitch, float amp, Timbre timbre,
          const char* glideTo = nullptr) {
    synth::note(b, {.start = at, .length = length, .freq = synth::hz(pitch),
                    .freqEnd = glideTo ? synth::hz(glideTo) : 0.0, .amp = amp, .pan = 0.0f, .timbre = timbre});
}

}  // namespace

std::vector<Clip> makeTouchSounds() {
    std::vector<Clip> out;
    // "Not now": two soft wooden notes stepping down, quieter than a button.
    out.push_back(make("PointNotNow", 0.5, 0.4f, [](SampleBuffer& b) {
        tone(b, 0.0, 0.12, "E4", 0.4f, Timbre::Marimba);
        tone(b, 0.16, 0.18, "C4", 0.35f, Timbre::Marimba);
    }));
    // A train against a buffer stop: a soft thud, then the buffers' springs.
    out.push_back(make("BufferBump", 0.7, 0.7f, [](SampleBuffer& b) {
        synth::clunk(b, 0.0, 0.8f, 420);
        synth::note(b, {.start = 0.03, .length = 0.35, .freq = 330, .freqEnd = 180, .amp = 0.3f, .pan = 0.0f,
                        .timbre = Timbre::Pluck});
        synth::note(b, {.start = 0.05, .length = 0.3, .freq = 660, .freqEnd = 520, .amp = 0.12f, .pan = 0.0f,
                        .timbre = Timbre::Sine});
    }));
    return out;
}

}  // namespace Velorin::Kivuto
