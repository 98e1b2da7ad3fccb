/*
 * Keeps mixed samples in one of two vectors, floats or 16-bit integers, and turns them into a
 * clip. The constructor fills the vector that compact_ selects, and the methods below branch on
 * that same flag. finish() comes last: it fades a one-shot, scales to the wanted peak and moves
 * the samples out, so nothing may be mixed afterwards.
 */
#include "content/sound/sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/core/log.h"

namespace Velorin::Kivuto {

// A channel count other than 2 becomes mono. At least one frame is kept, because with none the
// wrapping loops in mix() would not end.
SampleBuffer::SampleBuffer(int sampleRate, double seconds, int channels, bool looping, Holding holding)
    : rate_(sampleRate), channels_(channels == 2 ? 2 : 1), looping_(looping),
      frames_(std::max<long>(1, static_cast<long>(std::lround(seconds * sampleRate)))),
      compact_(holding == Holding::Pcm16) {
    const auto n = static_cast<std::size_t>(frames_ * channels_);
    if (compact_) pcm_.assign(n, 0);
    else data_.assign(n, 0.0f);
}

// Maps pan -1..1 to an angle of 0..pi/2. The factor sqrt(2) makes the centre gain exactly
// cos(pi/4) * sqrt(2) = 1, which matches the starting values of left_ and right_; hard left gives
// about 1.41 and 0.
float SampleBuffer::panLeft(float pan) {
    return std::cos((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
}
float SampleBuffer::panRight(float pan) {
    return std::sin((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f) * std::numbers::sqrt2_v<float>;
}

float SampleBuffer::peak() const {
    if (compact_) {
        int p = 0;
        for (std::int16_t s : pcm_) p = std::max(p, std::abs(static_cast<int>(s)));
        // Back to the units mix() takes: a stored 32767 reads as 4.0.
        return static_cast<float>(p) / kPcmScale;
    }
    float p = 0.0f;
    for (float s : data_) p = std::max(p, std::fabs(s));
    return p;
}

namespace {
template <typename T>
void scale(T& s, float g) {
    if constexpr (std::is_same_v<T, float>) s *= g;
    else s = static_cast<T>(std::lround(s * g));
}
}  // namespace

void SampleBuffer::normalize(float target) {
    const float p = peak();
    if (p <= 0.0f) return;
    const float g = target / p;
    if (compact_) {
        // Held at kPcmRange: a target past it would not fit.
        const float h = std::min(g, kPcmRange / p);
        for (std::int16_t& s : pcm_) scale(s, h);
    } else {
        for (float& s : data_) s *= g;
    }
}

void SampleBuffer::fadeEdges(double inSeconds, double outSeconds) {
    // A short buffer caps both fades at its own length, so they may overlap and multiply. A fade
    // of zero frames skips its loop and with it the division.
    const long in = std::min(frames_, static_cast<long>(inSeconds * rate_));
    const long out = std::min(frames_, static_cast<long>(outSeconds * rate_));
    auto fade = [&](auto& v) {
        for (long f = 0; f < in; ++f)
            for (int c = 0; c < channels_; ++c) scale(v[f * channels_ + c], static_cast<float>(f) / in);
        for (long f = 0; f < out; ++f)
            for (int c = 0; c < channels_; ++c) scale(v[(frames_ - 1 - f) * channels_ + c], static_cast<float>(f) / out);
    };
    if (compact_) fade(pcm_);
    else fade(data_);
}

std::shared_ptr<const engine::AudioClip> SampleBuffer::finish(std::string name, float target) {
    // A fade would put a dip at the seam of a loop.
    if (!looping_) fadeEdges(0.002, 0.01);
    if (!compact_) {
        normalize(target);
        return engine::AudioClip::fromFloat(std::move(name), std::move(data_), channels_, rate_);
    }
    if (clipped_ > 0) engine::Log::warning(name, ": ", clipped_, " samples mixed past the held range were clipped");
    // Scaled to the peak straight into what the clip keeps: one rounding, no second copy.
    const float p = peak();
    // Undoes kPcmScale and normalizes in one factor: with peak 4.0 and target 0.8, a stored 32767
    // becomes 0.8. Silence gets 0 instead of a division by zero.
    const float g = p > 0.0f ? target / p / kPcmScale : 0.0f;
    for (std::int16_t& s : pcm_) s = engine::AudioClip::toPcm16(static_cast<float>(s) * g);
    return engine::AudioClip::fromInt16(std::move(name), std::move(pcm_), channels_, rate_);
}

}  // namespace Velorin::Kivuto
