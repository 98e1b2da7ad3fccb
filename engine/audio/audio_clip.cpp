/*
 * Builds 16-bit clips from float or integer samples. Each factory checks the layout before it
 * moves the name or samples, returns null when the check fails, and otherwise ends in the one
 * constructor, which draws a fresh id. The float path converts in pieces and hands memory back as
 * it goes; the vector path takes its buffer over, and the span path copies.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {
namespace {
std::uint64_t nextClipId() {
    // Ids start at 1, and the atomic keeps them distinct when clips are made on several threads.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Zero samples pass, so an empty clip is valid and has length 0.
bool validLayout(const std::string& name, std::size_t count, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > 384000 ||
        count % static_cast<std::size_t>(channels) != 0) {
        Log::error("AudioClip ", name, ": unusable layout (", count, " samples, ", channels, " channels, ",
                   sampleRate, " Hz)");
        return false;
    }
    return true;
}
// Hands the whole pages inside [begin, end) back to the system; their contents are not read
// again (the allocator writes only at a block's edges, which stay).
void releasePages(const float* begin, const float* end) {
#if defined(__linux__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so memory sharing a page with the range is untouched.
    // With 4096-byte pages, 1000 to 10000 releases only 4096 to 8192.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}
}  // namespace

// Checks nothing itself: zero channels would make frameCount() divide by zero, so go through the
// factories.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), sampleRate_(sampleRate), id_(nextClipId()) {}

std::int16_t AudioClip::toPcm16(float v) {
    // Clamping lets NaN through, and rounding it has no defined result. Infinity becomes 0 here
    // too, not full scale.
    const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    return static_cast<std::int16_t>(std::lround(c * 32767.0f));
}

std::vector<float> AudioClip::floatSamples() const {
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = sample(i);
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                      int sampleRate) {
    if (!validLayout(name, interleaved.size(), channels, sampleRate)) return nullptr;
    std::vector<std::int16_t> pcm;
    pcm.reserve(interleaved.size());  // its pages are touched only as they are written
    // A piece at a time, each piece's floats given back once read: a long tune is never
    // held twice (its floats are twice the size of what is kept).
    constexpr std::size_t kPiece = 64 * 1024;
    for (std::size_t at = 0; at < interleaved.size(); at += kPiece) {
        const std::size_t end = std::min(interleaved.size(), at + kPiece);
        // Stays within the reserved capacity, so the samples already converted are not moved.
        pcm.resize(end);
        for (std::size_t i = at; i < end; ++i) pcm[i] = toPcm16(interleaved[i]);
        // Starts from the buffer's beginning each time: a page straddling two pieces is held back
        // at first and goes once the next piece is read.
        releasePages(interleaved.data(), interleaved.data() + end);
    }
    interleaved = {};
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, std::span<const std::int16_t> interleaved,
                                                      int channels, int sampleRate) {
    if (!validLayout(name, interleaved.size(), channels, sampleRate)) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name),
                                             std::vector<std::int16_t>(interleaved.begin(), interleaved.end()),
                                             channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, std::vector<std::int16_t>&& interleaved,
                                                      int channels, int sampleRate) {
    if (!validLayout(name, interleaved.size(), channels, sampleRate)) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate);
}

}  // namespace engine
