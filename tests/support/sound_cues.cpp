/*
 * Builds a sound manager whose plays are logged with the world's time, and answers questions about
 * cues by scanning that log.
 */
#include "support/sound_cues.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "shell/sound_manager.h"

namespace testsupport {

Velorin::Kivuto::SoundManager* SoundCues::attach(engine::AudioSystem& audio) {
    engine::Node* node = world_.persistentRoot().addChild("SoundManager");
    node->addComponent<engine::AudioSource>(&audio);
    auto* sound = node->addComponent<Velorin::Kivuto::SoundManager>();
    sound->setClips([](std::string_view name) {
        // Whatever name is asked for gets 800 zero samples, 0.1 s at 8000 per second.
        return engine::AudioClip::fromFloat(std::string(name), std::vector<float>(800), 1, 8000);
    });
    // The listener holds this object's address, so the log must outlive any play.
    sound->addListener([this](std::string_view clip) { note(std::string(clip)); });
    return sound;
}

void SoundCues::note(std::string what) { cues_.push_back({std::move(what), world_.time().time}); }

int SoundCues::count(const std::string& what, double since) const {
    return static_cast<int>(
        std::count_if(cues_.begin(), cues_.end(), [&](const Cue& c) { return c.what == what && c.at >= since; }));
}

double SoundCues::when(const std::string& what, double since) const {
    // Cues are appended as they come, so the first match is the earliest: one at 2.5 with since
    // 2.0 gives 0.5.
    for (const Cue& c : cues_)
        if (c.what == what && c.at >= since) return c.at - since;
    return -1.0;
}

}  // namespace testsupport
