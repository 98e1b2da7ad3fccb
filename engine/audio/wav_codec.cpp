/*
 * Converts between clips and WAV bytes, and writes WAV files. Encoding appends 16-bit samples to a
 * prebuilt header. Decoding walks the chunk list first and notes the format and where the data
 * lies, so their order does not matter, and interprets samples only after the format has passed
 * its checks. 16-bit PCM goes straight into a clip; other accepted formats pass through floats.
 * File writing goes through a temporary file that is renamed into place.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {
// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 is written as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Reading byte by byte needs no alignment, which matters because chunks can begin at any even
// offset.
std::uint32_t get16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

// Logs and yields a null clip, so the decoder can reject its input in one statement.
std::shared_ptr<const AudioClip> fail(const std::string& name, const char* why) {
    Log::error("WAV ", name, ": ", why);
    return nullptr;
}
}  // namespace

namespace {
std::vector<std::uint8_t> wavHeader(std::size_t samples, int channels, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples * 2);
    std::vector<std::uint8_t> out;
    // Room for the samples as well, so the encoders append without reallocating.
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The size of what follows this field: 4 for the WAVE tag, 24 for the format chunk, 8 for the
    // data chunk's header, then the samples. 100 mono samples take 200 bytes, giving 236.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint32_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    return out;
}
}  // namespace

std::vector<std::uint8_t> encodeWav16(std::span<const float> interleaved, int channels, int sampleRate) {
    std::vector<std::uint8_t> out = wavHeader(interleaved.size(), channels, sampleRate);
    // Uses the same conversion as clips do, so encoding floats directly or by way of a clip gives
    // the same samples.
    for (float s : interleaved) put16(out, static_cast<std::uint16_t>(AudioClip::toPcm16(s)));
    return out;
}

std::vector<std::uint8_t> encodeWav16(const AudioClip& clip) {
    std::vector<std::uint8_t> out = wavHeader(clip.pcm().size(), clip.channels(), clip.sampleRate());
    for (std::int16_t v : clip.pcm()) put16(out, static_cast<std::uint16_t>(v));
    return out;
}

std::shared_ptr<const AudioClip> decodeWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(name, "not a RIFF WAVE file");
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // A chunk needs its 8-byte header; fewer bytes left over at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = get32(chunk + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the input; adding a huge size to body could wrap where size_t is 32 bits.
        if (size > bytes.size() - body) {
            // Writers that stream often leave a data size too large; take what is there.
            if (std::memcmp(chunk, "data", 4) != 0) return fail(name, "truncated chunk");
            data = bytes.subspan(body);
            haveData = true;
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail(name, "short format chunk");
            format = get16(chunk + 8);
            channels = get16(chunk + 10);
            rate = get32(chunk + 12);
            bits = get16(chunk + 22);
            // The real format code is in the first two bytes of the sub-format, 24 bytes into the
            // chunk body. In a shorter chunk the code stays 0xFFFE and is rejected below.
            if (format == 0xFFFE && size >= 40) format = get16(chunk + 32);  // extensible: sub-format
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to even length: a 5-byte body is followed by one filler byte, so the
        // next header is 6 bytes on.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return fail(name, "missing format or data chunk");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail(name, "unsupported sample format");
    if (channels < 1 || channels > 2 || rate < 1 || rate > 384000) return fail(name, "unsupported channel count or rate");
    const std::size_t width = bits / 8;
    // The checks above keep both divisors above zero. A partial last frame is dropped: 10 bytes of
    // 16-bit stereo make 2 frames.
    const std::size_t frames = data.size() / (width * channels);
    if (pcm && bits == 16) {  // the common case, kept bit for bit
        std::vector<std::int16_t> raw(frames * channels);
        for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::int16_t>(get16(data.data() + i * 2));
        return AudioClip::fromInt16(std::move(name), std::move(raw), static_cast<int>(channels), static_cast<int>(rate));
    }
    std::vector<float> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint8_t* p = data.data() + i * width;
        float v = 0.0f;
        if (flt) {
            const std::uint32_t raw = get32(p);
            // Copies the bit pattern; a cast would convert the integer's value instead.
            std::memcpy(&v, &raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about
            // 0.992.
            v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<float>(static_cast<std::int16_t>(get16(p))) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word so that shifting back down extends the
            // sign: FF FF FF becomes -1, not 16777215.
            const std::int32_t raw = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (p[2] << 24)) >> 8;
            v = static_cast<float>(raw) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<std::int32_t>(get32(p))) / 2147483648.0f;
        }
        samples[i] = v;
    }
    // The clip holds 16 bits, so finer detail is rounded away here and floats beyond full scale
    // are clipped.
    return AudioClip::fromFloat(std::move(name), std::move(samples), static_cast<int>(channels), static_cast<int>(rate));
}

namespace {
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Sits beside the target so that the rename stays in one directory, and a failed write leaves
    // an existing file at path as it was.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::error("WAV: cannot write ", temp);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors still hidden by buffering, before the old file is replaced.
        if (!out.flush()) {
            Log::error("WAV: write failed for ", temp);
            // Closed first because some systems refuse to delete an open file.
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // With an error code the failure is reported here instead of thrown.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::error("WAV: cannot rename ", temp, " to ", path, ": ", ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writeWavFile(const std::string& path, std::span<const float> interleaved, int channels, int sampleRate) {
    return writeBytes(path, encodeWav16(interleaved, channels, sampleRate));
}

bool writeWavFile(const std::string& path, const AudioClip& clip) { return writeBytes(path, encodeWav16(clip)); }

}  // namespace engine
