/*
 * Makes sure there is a device, falling back to the silent one, and steps it by unscaled time, so
 * time scaling leaves sounds alone.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_device.h"

namespace engine {
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::shared_ptr<AudioDevice>(std::move(device)) : std::make_shared<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::preUpdate(World& world) { device_->update(world.time().unscaledDeltaTime); }

}  // namespace engine
