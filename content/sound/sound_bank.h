// Every clip the game plays, made by our own code: effects, two music loops, the railway's
// sounds and loops, the play scene's answers to touches, and the voice lines. Nothing is
// made at start-up: a clip is made when it is first asked for, or beforehand, a slice at a
// time, by work() in a frame's spare time: first the clips someone wants soon (want()), then
// the railway's loops, which start with the trains. Everything else waits until it is wanted
// or asked for.
//
//   auto bank = Velorin::Kivuto::SoundBank::build();     // cheap: recipes only
//   bank->want("BGM_game_loop");                          // starts in half a second
//   bank->work(0.003);                                    // each frame
//   source->playOneShot(bank->get("SE901_common_btn_default"));  // made now if not yet
//   bank->get("NoSuchClip");   // none (an empty slot plays nothing)
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/sound_recipe.h"
#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

class SoundBank {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    // When work() makes a clip nobody has asked for yet.
    enum class When { Idle, Wanted };

    static std::unique_ptr<SoundBank> build();

    // The clip, made now when it is not made yet.
    Clip get(std::string_view name);
    bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    bool ready(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }
    // True when the voice lines are spoken words; false when they are voice-like stand-ins.
    bool spokenVoice() const;

    void add(Clip clip);
    void add(SoundRecipe recipe, When when = When::Idle);
    // Puts a clip first in line for work().
    void want(std::string_view name);
    // Makes clips a slice at a time until `seconds` have passed (at least one slice); false
    // once nothing is left that it would make.
    bool work(double seconds);

private:
    struct Entry {
        Clip clip;
        SoundRecipe recipe;
        std::unique_ptr<SoundJob> job;  // begun and not finished
        When when = When::Idle;
        bool made = false;
    };
    Entry* nextToMake();
    // One slice of an entry's job; true when the clip is made.
    static bool advance(Entry& e);

    std::map<std::string, Entry, std::less<>> clips_;
    std::vector<std::string> wanted_;  // in the order asked
    bool voiceLines_ = false;  // the game's voice lines are in it
};

}  // namespace Velorin::Kivuto
