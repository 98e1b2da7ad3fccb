// RIFF WAVE in and out: 16-bit PCM written, 8/16/24/32-bit PCM and 32-bit float read.
//
//   std::vector<std::uint8_t> bytes = engine::encodeWav16(*clip);
//   auto clip = engine::decodeWav("V101_title_call", bytes);   // none on bad data
//   engine::writeWavFile("/tmp/bgm.wav", *clip);               // temp file, then rename
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Samples are clamped to [-1, 1] and rounded to 16 bits.
std::vector<std::uint8_t> encodeWav16(std::span<const float> interleaved, int channels, int sampleRate);
std::vector<std::uint8_t> encodeWav16(const AudioClip& clip);

// None (and a log line) for anything that is not a complete, supported WAVE file.
std::shared_ptr<const AudioClip> decodeWav(std::string name, std::span<const std::uint8_t> bytes);

// Writes next to the target and renames, so a reader never sees half a file.
bool writeWavFile(const std::string& path, std::span<const float> interleaved, int channels, int sampleRate);
bool writeWavFile(const std::string& path, const AudioClip& clip);

}  // namespace engine
