// What a sound backend does: plays voices (one clip each) on its own clock.
// AudioSource is the usual way in; tests and tools may drive a device directly.
//
//   VoiceId v = device.start({.clip = clip, .loop = true, .gain = 0.5f, .startTime = device.time() + 0.5, .tag = "BGM"});
//   device.setPitch(v, 1.1f);
//   device.stop(v);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Index and generation of a voice; a stopped voice's id reads as not playing, never as
// another voice. The zero value is no voice.
struct VoiceId {
    std::uint32_t index = 0;  // slot + 1
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceDesc {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    double startTime = 0.0;  // on the device clock; any time not in the future starts at once
    std::string_view tag;    // who asked (the source's name), kept by the null device
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;
    // Seconds on the audio clock.
    virtual double time() const = 0;
    // Once per frame: starts scheduled voices that are due, releases finished ones.
    virtual void update(float realSeconds) = 0;
    // No voice when the clip is empty or no voice is free.
    virtual VoiceId start(const VoiceDesc& desc) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // Playing or scheduled to start.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (0 while scheduled).
    virtual double position(VoiceId voice) const = 0;
};

}  // namespace engine
