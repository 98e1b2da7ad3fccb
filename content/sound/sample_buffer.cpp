#include "content/sound/sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velorin::Kivuto {

SampleBuffer::SampleBuffer(int sampleRate, double seconds, int channels, bool looping)
    : rate_(sampleRate), channels_(channels == 2 ? 2 : 1), looping_(looping),
      frames_(std::max<long>(1, static_cast<long>(std::lround(seconds * sampleRate)))),
      data_(static_cast<std::size_t>(frames_ * channels_), 0.0f) {}

float SampleBuffer::panLeft(float pan) {
    return std::cos((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
}
float SampleBuffer::panRight(float pan) {
    return std::sin((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
}

float SampleBuffer::peak() const {
    float p = 0.0f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

void SampleBuffer::normalize(float target) {
    const float p = peak();
    if (p <= 0.0f) return;
    const float g = target / p;
    for (float& s : data_) s *= g;
}

void SampleBuffer::fadeEdges(double inSeconds, double outSeconds) {
    const long in = std::min(frames_, static_cast<long>(inSeconds * rate_));
    const long out = std::min(frames_, static_cast<long>(outSeconds * rate_));
    for (long f = 0; f < in; ++f)
        for (int c = 0; c < channels_; ++c) data_[f * channels_ + c] *= static_cast<float>(f) / in;
    for (long f = 0; f < out; ++f)
        for (int c = 0; c < channels_; ++c) data_[(frames_ - 1 - f) * channels_ + c] *= static_cast<float>(f) / out;
}

std::shared_ptr<const engine::AudioClip> SampleBuffer::finish(std::string name, float target) {
    if (!looping_) fadeEdges(0.002, 0.01);
    normalize(target);
    return engine::AudioClip::fromFloat(std::move(name), std::move(data_), channels_, rate_);
}

}  // namespace Velorin::Kivuto
