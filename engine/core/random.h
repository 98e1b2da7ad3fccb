// Seedable random source (xoshiro128**). Tests seed it; the game seeds it from the clock.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint32_t next();
    float value();                           // [0, 1)
    float range(float minInclusive, float maxInclusive);
    int range(int minInclusive, int maxExclusive);  // empty range gives minInclusive

private:
    std::uint32_t s_[4]{};
};

}  // namespace engine
