// Immutable PCM sound: interleaved 16-bit samples, mono or stereo, any rate. Sixteen bits
// is what every backend plays, and a half-minute tune held as floats would take twice the
// memory. Clips are shared (std::shared_ptr<const AudioClip>) so a playing voice keeps its
// data alive.
//
//   auto clip = engine::AudioClip::fromFloat("Beep", std::move(samples), 1, 48000);
//   float seconds = clip->length();
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // None (and a log line) when the layout is impossible: channels other than 1 or 2,
    // a rate outside 1 Hz..384 kHz, or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::vector<float> interleaved,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, std::span<const std::int16_t> interleaved,
                                                      int channels, int sampleRate);
    // Takes the samples over: no copy.
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, std::vector<std::int16_t>&& interleaved,
                                                      int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return pcm_.size() / static_cast<std::size_t>(channels_); }
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
    std::span<const std::int16_t> pcm() const { return pcm_; }
    // One sample in [-1, 1), and all of them (a copy: for analysis, not per sample).
    float sample(std::size_t i) const { return static_cast<float>(pcm_[i]) / 32768.0f; }
    std::vector<float> floatSamples() const;
    // A float sample as it is held: NaN silent (it would poison a mixer), the rest clipped.
    static std::int16_t toPcm16(float v);
    // Distinct for every clip made in this run; backends key their uploaded buffers by it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_;
    int sampleRate_;
    std::uint64_t id_;
};

}  // namespace engine
