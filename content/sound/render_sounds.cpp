// Writes every clip of the sound bank as a WAV file, so people can listen to them:
//   kivuto_render_sounds /tmp/kivuto_sounds
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "content/sound/sound_bank.h"
#include "engine/audio/wav_codec.h"

// Builds the sound bank, times that, then writes each clip to a folder and prints its length,
// channels and rate. The folder is the first argument, or "kivuto_sounds" under the working
// directory when none is given.
int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "kivuto_sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto t0 = std::chrono::steady_clock::now();
    auto bank = Velorin::Kivuto::SoundBank::build();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu clips in %.0f ms, voice %s\n", bank->size(), ms, bank->spokenVoice() ? "spoken" : "stand-in");
    int failed = 0;
    for (const auto& name : bank->names()) {
        const auto clip = bank->get(name);
        const auto path = (dir / (name + ".wav")).string();
        // A failed write is counted and the remaining clips are still tried; the exit code is then
        // 1.
        if (!engine::writeWavFile(path, *clip)) ++failed;
        std::printf("%-32s %6.2f s  %d ch  %d Hz\n", name.c_str(), clip->length(), clip->channels(), clip->sampleRate());
    }
    return failed == 0 ? 0 : 1;
}
