// Audio through OpenAL Soft: the system's output device, or a loopback device that renders
// what would be heard into memory (48 kHz float stereo) for tests and WAV renders.
//
//   auto audio = engine::openDesktopAudioDevice();        // falls back to the null device
//   auto loop = engine::OpenAlDevice::openLoopback();      // none without ALC_SOFT_loopback
//   loop->start({.clip = clip, .loop = true, .pitch = 1.1f});
//   std::vector<float> lr = loop->render(1.0);             // one second, interleaved L R
#pragma once
#include <chrono>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class OpenAlDevice : public AudioDevice {
public:
    // None when no output device opens (no sound card).
    static std::unique_ptr<OpenAlDevice> openDefault(int maxVoices = 64);
    // None when the loopback extension or the format is missing.
    static std::unique_ptr<OpenAlDevice> openLoopback(int sampleRate = 48000, int maxVoices = 64);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool isLoopback() const { return loopback_; }
    int sampleRate() const { return sampleRate_; }

    // Loopback only: mixes the next frames into interleaved stereo and advances the clock.
    // Scheduled voices start on their exact frame (on an output device they start at the
    // first update() after their time). Does nothing on an output device.
    void render(std::span<float> interleavedStereo);
    std::vector<float> render(double seconds);

    std::string_view name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    double time() const override;
    void update(float realSeconds) override;
    VoiceId start(const VoiceDesc& desc) override;
    void stop(VoiceId voice) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;

    struct Handles;  // the ALC objects, kept out of this header

private:
    OpenAlDevice(std::unique_ptr<Handles> handles, bool loopback, int sampleRate, int maxVoices);
    struct Voice {
        unsigned source = 0;  // ALuint, made on first use of the slot
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool pending = false;
        double startTime = 0.0;
    };
    struct Buffer {
        unsigned id = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    void makeCurrent() const;
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void release(Voice& v);
    void releaseFinished();
    void startDue();
    double nextPendingTime() const;

    std::unique_ptr<Handles> handles_;
    bool loopback_;
    int sampleRate_;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    std::int64_t renderedFrames_ = 0;
    std::chrono::steady_clock::time_point opened_;
};

// The desktop's device: the default output, else the null device with one log line saying so.
std::unique_ptr<AudioDevice> openDesktopAudioDevice();

}  // namespace engine
