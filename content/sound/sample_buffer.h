// A float buffer that synthesis code mixes into, mono or stereo. A looping buffer wraps:
// what is mixed past its end comes back in at its start, so a tail that rings over the
// loop point joins the beginning and the loop has no seam.
//
//   SampleBuffer buf(44100, 0.5);                 // half a second, mono
//   buf.mix(frame, value);                         // adds (pan applies to stereo only)
//   auto clip = buf.finish("SE901_common_btn_default", 0.8f);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

class SampleBuffer {
public:
    SampleBuffer(int sampleRate, double seconds, int channels = 1, bool looping = false);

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
            data_[frame] += value;
        } else {
            if (pan != lastPan_) {  // callers mix a run of samples at one pan
                lastPan_ = pan;
                left_ = panLeft(pan);
                right_ = panRight(pan);
            }
            data_[2 * frame] += value * left_;
            data_[2 * frame + 1] += value * right_;
        }
    }
    std::vector<float>& data() { return data_; }
    const std::vector<float>& data() const { return data_; }

    float peak() const;
    // Scales so that the loudest sample is `peak`; silence stays silence.
    void normalize(float peak);
    // Short fades against clicks at the ends of a one-shot (never used on loops).
    void fadeEdges(double inSeconds, double outSeconds);
    // Hands the samples over to the clip: the buffer is empty afterwards.
    std::shared_ptr<const engine::AudioClip> finish(std::string name, float peak);

private:
    static float panLeft(float pan);
    static float panRight(float pan);

    int rate_;
    int channels_;
    bool looping_;
    long frames_;
    std::vector<float> data_;
    float lastPan_ = 0.0f;
    float left_ = 1.0f;
    float right_ = 1.0f;
};

}  // namespace Velorin::Kivuto
