// A buffer that synthesis code mixes into, mono or stereo. A looping buffer wraps: what is
// mixed past its end comes back in at its start, so a tail that rings over the loop point
// joins the beginning and the loop has no seam. It holds floats, or for a long tune 16-bit
// samples with headroom (half the memory, and the clip takes them over without a copy).
//
//   SampleBuffer buf(44100, 0.5);                 // half a second, mono
//   buf.mix(frame, value);                         // adds (pan applies to stereo only)
//   auto clip = buf.finish("SE901_common_btn_default", 0.8f);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

class SampleBuffer {
public:
    enum class Holding { Float, Pcm16 };
    // What a Pcm16 buffer holds before it is scaled to its peak: sums beyond are clipped.
    static constexpr float kPcmRange = 4.0f;

    SampleBuffer(int sampleRate, double seconds, int channels = 1, bool looping = false,
                 Holding holding = Holding::Float);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    bool looping() const { return looping_; }
    long frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / rate_; }
    long frameAt(double seconds) const { return static_cast<long>(seconds * rate_ + 0.5); }

    // pan: -1 left, 0 centre, +1 right (equal power). Out-of-range frames are dropped
    // unless the buffer loops.
    void mix(long frame, float value, float pan = 0.0f) {
        if (looping_) {
            // Subtraction, not %: this runs for every synthesised sample.
            while (frame >= frames_) frame -= frames_;
            while (frame < 0) frame += frames_;
        } else if (frame < 0 || frame >= frames_) {
            return;
        }
        if (channels_ == 1) {
            add(frame, value);
        } else {
            if (pan != lastPan_) {  // callers mix a run of samples at one pan
                lastPan_ = pan;
                left_ = panLeft(pan);
                right_ = panRight(pan);
            }
            add(2 * frame, value * left_);
            add(2 * frame + 1, value * right_);
        }
    }
    // The floats of a Float buffer (a Pcm16 one has none).
    std::vector<float>& data() { return data_; }
    const std::vector<float>& data() const { return data_; }
    // Samples of a Pcm16 buffer that went past kPcmRange.
    long clipped() const { return clipped_; }

    float peak() const;
    // Scales so that the loudest sample is `peak`; silence stays silence.
    void normalize(float peak);
    // Short fades against clicks at the ends of a one-shot (never used on loops).
    void fadeEdges(double inSeconds, double outSeconds);
    // Hands the samples over to the clip: the buffer is empty afterwards.
    std::shared_ptr<const engine::AudioClip> finish(std::string name, float peak);

private:
    static constexpr float kPcmScale = 32767.0f / kPcmRange;
    static float panLeft(float pan);
    static float panRight(float pan);
    void add(long i, float v) {
        if (!compact_) {
            data_[i] += v;
            return;
        }
        const float s = pcm_[i] + v * kPcmScale;
        if (s != s) {  // NaN: dropped, as the float path's clip makes it silent
            ++clipped_;
            return;
        }
        const float c = s > 32767.0f ? 32767.0f : (s < -32767.0f ? -32767.0f : s);
        clipped_ += c != s;
        pcm_[i] = static_cast<std::int16_t>(c < 0.0f ? c - 0.5f : c + 0.5f);
    }

    int rate_;
    int channels_;
    bool looping_;
    long frames_;
    bool compact_;
    std::vector<float> data_;
    std::vector<std::int16_t> pcm_;
    long clipped_ = 0;
    float lastPan_ = 0.0f;
    float left_ = 1.0f;
    float right_ = 1.0f;
};

}  // namespace Velorin::Kivuto
