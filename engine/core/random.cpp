/*
 * Spreads a 64-bit seed over four state words with splitmix and derives floats and ranges from
 * next, so the same seed and the same calls repeat the same results.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    // The forced low bit rules out an all-zero state, from which next would return zero forever.
    s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // range(3, 7) has a span of 4 and gives 3 to 6.
    const auto span = static_cast<std::uint32_t>(hi - lo);
    return lo + static_cast<int>(next() % span);
}

}  // namespace engine
