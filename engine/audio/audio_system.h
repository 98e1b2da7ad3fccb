// Owns the audio device of a run and steps it once per frame as a World system.
//
//   engine::AudioSystem audio(std::make_unique<engine::NullAudioDevice>());
//   world.install(&audio);                           // stepped each frame, found by sources
//   node->addComponent<engine::AudioSource>();        // plays on the world's audio
//   double t = audio.time();  // the audio clock, for scheduled starts
#pragma once
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace engine {

class AudioSystem : public WorldSystem {
public:
    // A null device is used when none is given.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *device_; }
    // Sources hold this weakly, so a source that outlives the system goes quiet instead of dangling.
    std::weak_ptr<AudioDevice> deviceHandle() const { return device_; }
    double time() const { return device_->time(); }

    void preUpdate(World& world) override;

private:
    std::shared_ptr<AudioDevice> device_;
};

}  // namespace engine
