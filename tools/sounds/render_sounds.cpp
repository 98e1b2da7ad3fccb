// Writes every clip of the sound bank as a WAV file, so people can listen to them, and
// "heard_mix.wav": a few seconds of play-scene sound mixed by OpenAL's loopback device
// (music, the train speeding up, a crossing bell, a station departure).
//   kivuto_render_sounds /tmp/kivuto_sounds
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "content/sound/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_codec.h"
#include "engine/platform/openal/openal_device.h"

namespace {
// Plays a scripted eight-second scene in simulated time, so the mix does not depend on how fast
// the tool runs. Returns false when no loopback device opens or the file cannot be written.
bool renderHeardMix(Velorin::Kivuto::SoundBank& bank, const std::string& path) {
    auto owned = engine::OpenAlDevice::openLoopback();
    if (!owned) return false;
    // The raw pointer is taken before the move because render() is called on the device itself;
    // the audio system owns it from here on.
    engine::OpenAlDevice* device = owned.get();
    engine::AudioSystem audio(std::move(owned));
    engine::AudioSource music(&audio), effects(&audio), train(&audio), bell(&audio);
    music.setClip(bank.get("BGM_game_loop"));
    music.setLoop(true);
    music.setVolume(0.5f);
    music.playScheduled(audio.time() + 0.5);
    train.setClip(bank.get("SE305_game_train_run"));
    train.setLoop(true);
    train.setVolume(0.7f);
    train.play();
    bell.setClip(bank.get("CrossingBell"));
    bell.setLoop(true);
    bell.setVolume(0.5f);

    const int rate = device->sampleRate();
    const double seconds = 8.0, step = 1.0 / 60.0;
    std::vector<float> mix;
    mix.reserve(static_cast<std::size_t>(seconds * rate + rate) * 2);
    // One step's worth of samples for two interleaved channels: at 48000 Hz that is 800 sample
    // frames, or 1600 floats.
    std::vector<float> frame(static_cast<std::size_t>(rate * step) * 2);
    for (double t = 0.0; t < seconds; t += step) {
        const float level = static_cast<float>(std::min(1.0, t / 4.0));  // speeding up over 4 s
        // The level passes 0.2 at 0.8 s, so the train is silent until then, while its pitch climbs
        // from 0.9 to 1.1 over four seconds.
        train.setMute(level < 0.2f);
        train.setPitch(0.9f + 0.2f * level);
        // Each pair of tests holds only in the step that crosses the mark, so a cue fires once
        // although t is never exactly 3, 5 or 6.
        if (t < 3.0 && t + step >= 3.0) bell.play();
        if (t < 5.0 && t + step >= 5.0) bell.stop();
        if (t < 6.0 && t + step >= 6.0) effects.playOneShot(bank.get("SE307_game_station"));
        device->render(frame);
        audio.device().update(static_cast<float>(step));
        mix.insert(mix.end(), frame.begin(), frame.end());
    }
    return engine::writeWavFile(path, mix, 2, rate);
}
}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "kivuto_sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto t0 = std::chrono::steady_clock::now();
    auto bank = Velorin::Kivuto::SoundBank::build();
    // Fetching every clip here puts the first get() of each name inside the timed span.
    for (const auto& name : bank->names()) bank->get(name);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu clips in %.0f ms, voice %s\n", bank->size(), ms, bank->spokenVoice() ? "spoken" : "stand-in");
    int failed = 0;
    for (const auto& name : bank->names()) {
        const auto clip = bank->get(name);
        const auto path = (dir / (name + ".wav")).string();
        // A failed write is counted and the loop goes on; the count decides the exit code.
        if (!engine::writeWavFile(path, *clip)) ++failed;
        std::printf("%-32s %6.2f s  %d ch  %d Hz\n", name.c_str(), clip->length(), clip->channels(), clip->sampleRate());
    }
    if (!renderHeardMix(*bank, (dir / "heard_mix.wav").string())) {
        std::printf("heard_mix.wav: no OpenAL loopback device\n");
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
