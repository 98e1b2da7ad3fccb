// Headless audio: keeps every voice's state on a clock that update() advances, plays
// nothing, and remembers what was asked to play so tests can check it.
//
//   NullAudioDevice dev;
//   dev.start({.clip = clip, .tag = "BGM"});
//   dev.update(1.0f / 60);
//   EXPECT_EQ(dev.requests()[0].clip, "BGM_game_loop");
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRequest {
        std::string tag;   // the source's name
        std::string clip;  // the clip's name
        bool loop = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        double startTime = 0.0;    // when it was to start, on the device clock
        double requestedAt = 0.0;  // device clock at the request
    };

    explicit NullAudioDevice(int maxVoices = 64);

    std::string_view name() const override { return "null"; }
    double time() const override { return now_; }
    void update(float realSeconds) override;
    VoiceId start(const VoiceDesc& desc) override;
    void stop(VoiceId voice) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;

    // Every start() in order, including those that could not get a voice; the oldest half
    // is dropped when kMaxRequests is reached.
    const std::vector<PlayRequest>& requests() const { return requests_; }
    static constexpr std::size_t kMaxRequests = 8192;
    void clearRequests() { requests_.clear(); }
    // Voices playing or scheduled now.
    int activeVoices() const;
    float gain(VoiceId voice) const;
    float pitch(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        double startTime = 0.0;
        double position = 0.0;  // seconds into the clip
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    std::vector<Voice> voices_;
    std::vector<PlayRequest> requests_;
    double now_ = 0.0;
};

}  // namespace engine
