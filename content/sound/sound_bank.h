// Every clip the game plays, made by our own code at start-up: effects, two music loops,
// the railway's sounds and loops, the play scene's answers to touches, and the voice lines.
//
//   auto bank = Velorin::Kivuto::SoundBank::build();
//   source->playOneShot(bank->get("SE901_common_btn_default"));
//   bank->get("NoSuchClip");   // none (an empty slot plays nothing)
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

class SoundBank {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static std::unique_ptr<SoundBank> build();

    Clip get(std::string_view name) const;
    bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }
    // True when the voice lines are spoken words; false when they are voice-like stand-ins.
    bool spokenVoice() const { return spokenVoice_; }

    void add(Clip clip);

private:
    std::map<std::string, Clip, std::less<>> clips_;
    bool spokenVoice_ = false;
};

}  // namespace Velorin::Kivuto
