#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

bool validLayout(const std::string& name, std::size_t count, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > 384000 ||
        count % static_cast<std::size_t>(channels) != 0) {
        Log::error("AudioClip ", name, ": unusable layout (", count, " samples, ", channels, " channels, ",
                   sampleRate, " Hz)");
        return false;
    }
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate),
      id_(nextClipId()) {}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                      int sampleRate) {
    if (!validLayout(name, interleaved.size(), channels, sampleRate)) return nullptr;
    // NaN would poison a mixer; out-of-range values would clip on upload anyway.
    for (float& s : interleaved) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, std::span<const std::int16_t> interleaved,
                                                      int channels, int sampleRate) {
    if (!validLayout(name, interleaved.size(), channels, sampleRate)) return nullptr;
    std::vector<float> samples(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), samples.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

}  // namespace engine
