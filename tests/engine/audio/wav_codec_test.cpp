/*
 * Checks the WAV encoder and decoder against each other and against headers patched by hand. The
 * encoder's output doubles as raw material: a good file is built first, then single bytes are
 * changed or its tail is cut off to reach one branch of the decoder. The byte offsets used rely on
 * the encoder's plain layout of a 12-byte RIFF header, a 24-byte format chunk and an 8-byte data
 * header.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <vector>

#include "engine/audio/wav_codec.h"
#include "engine/core/log.h"

using namespace engine;

TEST(WavCodec, SixteenBitRoundTripKeepsLayoutAndSamples) {
    std::vector<float> lr = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f};
    auto bytes = encodeWav16(lr, 2, 22050);
    // The header takes 44 bytes and six samples of two bytes add 12, giving 56.
    ASSERT_EQ(bytes.size(), 44u + lr.size() * 2);
    auto clip = decodeWav("x", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    ASSERT_EQ(clip->frameCount(), 3u);
    const float expect[] = {0.0f, 1.0f, -1.0f, 0.5f, 1.0f, -0.25f};  // 2.0 clamps
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(clip->sample(i), expect[i], 1.0f / 16384) << i;
    EXPECT_EQ(encodeWav16(*clip), bytes);  // sixteen bits in, the same sixteen bits out
}

TEST(WavCodec, ReadsOtherFormatsAndSkipsUnknownChunks) {
    // A float file with a LIST chunk before the data, as many tools write.
    auto bytes = encodeWav16(std::vector<float>{0.0f}, 1, 8000);
    // Keeps the RIFF header and format chunk, 12 + 24 bytes, and drops the data chunk so that
    // another chunk can come first.
    std::vector<std::uint8_t> f(bytes.begin(), bytes.begin() + 36);
    f[20] = 3;   // float
    f[34] = 32;  // bits
    // Little-endian 0x7d00: 8000 frames a second of one four-byte sample.
    f[28] = 0x00; f[29] = 0x7d; f[30] = 0; f[31] = 0;  // byte rate 32000
    f[32] = 4;
    // The size field says 3, but chunks start on even offsets, so the decoder must step over 4
    // bytes to find the data header.
    const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, padded
    f.insert(f.end(), std::begin(list), std::end(list));
    const float v[] = {0.75f, -0.5f};
    const std::uint8_t head[] = {'d', 'a', 't', 'a', 8, 0, 0, 0};
    f.insert(f.end(), std::begin(head), std::end(head));
    f.insert(f.end(), reinterpret_cast<const std::uint8_t*>(v), reinterpret_cast<const std::uint8_t*>(v) + 8);
    auto clip = decodeWav("f", f);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->pcm().size(), 2u);
    EXPECT_NEAR(clip->sample(0), 0.75f, 1.0f / 16384);
    EXPECT_FLOAT_EQ(clip->sample(1), -0.5f);
}

TEST(WavCodec, BadDataGivesNoneNeverACrash) {
    auto good = encodeWav16(std::vector<float>(100, 0.1f), 1, 8000);
    // Returns a changed copy, so each case differs from the good file by its own fault alone.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    // The rate of 8000 is 0x1f40 and fills two of its four bytes, so the zero rate clears them
    // all. Byte 19 is the top byte of the format chunk's size, which turns 16 into about two
    // billion and tests the bounds check.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not riff", with(0, 'X')},
        {"only the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
        {"format cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
        {"compressed", with(20, 2)},
        {"eight channels", with(22, 8)},
        {"odd bit depth", with(34, 12)},
        {"zero rate", [&] { auto b = with(24, 0); b[25] = b[26] = b[27] = 0; return b; }()},
        {"huge format chunk", with(19, 0x7f)},
    };
    LogCapture log;
    for (auto& c : cases) EXPECT_EQ(decodeWav(c.what, c.bytes), nullptr) << c.what;
    // A data size past the end (streamed files) keeps what is there.
    auto clip = decodeWav("long", with(43, 0x7f));
    ASSERT_NE(clip, nullptr);
    // Byte 43 is the top byte of the data size. The claim is huge, but 200 bytes are present,
    // which makes 100 mono frames.
    EXPECT_EQ(clip->frameCount(), 100u);
}

TEST(WavCodec, FileIsWrittenWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on side by side out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("kivuto_wav_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "a.wav").string();
    ASSERT_TRUE(writeWavFile(path, std::vector<float>{0.5f, -0.5f}, 1, 8000));
    // A leftover temporary file would mean the finished data was never moved to its final name.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto clip = decodeWav("a", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 2u);
    LogCapture log;
    EXPECT_FALSE(writeWavFile((dir / "missing" / "b.wav").string(), *clip));
    fs::remove_all(dir);
}
