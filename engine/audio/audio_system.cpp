#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_device.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::shared_ptr<AudioDevice>(std::move(device)) : std::make_shared<NullAudioDevice>()),
      previous_(g_current) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::current() { return g_current; }

void AudioSystem::preUpdate(World& world) { device_->update(world.time().unscaledDeltaTime); }

}  // namespace engine
