// The voice lines (V101_title_call, V207_creation_go, ...): the synthesiser's Japanese
// recordings when the build made them, else a voice-like babble with each phrase's
// rhythm and melody, so every line exists either way.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "content/sound/embedded_voices.h"
#include "content/sound/sound_recipe.h"
#include "engine/audio/audio_clip.h"

namespace Velorin::Kivuto {

struct VoiceLines {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    int spoken = 0;  // how many came from recordings
};

VoiceLines makeVoiceLines(std::span<const EmbeddedFile> recordings);
// The same lines, each made when a bank asks for it (the recordings must outlive them).
std::vector<SoundRecipe> voiceLines(std::span<const EmbeddedFile> recordings);
// Whether every line has a recording that can be used.
bool allVoiceLinesRecorded(std::span<const EmbeddedFile> recordings);

// Trims silence, softens the synthesiser's buzz and levels a recording; none on bad data.
std::shared_ptr<const engine::AudioClip> voiceFromRecording(const char* name, std::span<const unsigned char> wav);
// A stand-in voice for a phrase written as syllables: "ki ka n sha _ ki vu to !"
// ("_" a pause, "q" a short stop, "!" an excited rise at the end).
std::shared_ptr<const engine::AudioClip> babble(const char* name, const char* syllables);

}  // namespace Velorin::Kivuto
