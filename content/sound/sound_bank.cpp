#include "content/sound/sound_bank.h"

#include "content/sound/effect_sounds.h"
#include "content/sound/embedded_voices.h"
#include "content/sound/music_loops.h"
#include "content/sound/railway_sounds.h"
#include "content/sound/touch_sounds.h"
#include "content/sound/voice_lines.h"
#include "engine/core/log.h"

namespace Velorin::Kivuto {

std::unique_ptr<SoundBank> SoundBank::build() {
    auto bank = std::make_unique<SoundBank>();
    for (auto& c : makeEffectSounds()) bank->add(std::move(c));
    for (auto& c : makeRailwaySounds()) bank->add(std::move(c));
    for (auto& c : makeTouchSounds()) bank->add(std::move(c));
    for (auto& c : makeMusicLoops()) bank->add(std::move(c));
    VoiceLines voices = makeVoiceLines(embeddedVoices());
    bank->spokenVoice_ = voices.spoken == static_cast<int>(voices.clips.size());
    for (auto& c : voices.clips) bank->add(std::move(c));
    return bank;
}

void SoundBank::add(Clip clip) {
    if (!clip) return;
    const std::string name = clip->name();
    clips_[name] = std::move(clip);
}

SoundBank::Clip SoundBank::get(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

}  // namespace Velorin::Kivuto
