// Frame clock of a World. The runner advances it once per frame; game code reads it.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.0f;          // scaled frame time, seconds
    float unscaledDeltaTime = 0.0f;  // real frame time, seconds
    float timeScale = 1.0f;
    double time = 0.0;               // scaled time since start
    double unscaledTime = 0.0;       // real time since start
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool vSync = true;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall never becomes a huge step

    double realtimeSinceStartup() const { return unscaledTime; }
    void advance(float realSeconds) {
        if (realSeconds < 0.0f) realSeconds = 0.0f;
        if (realSeconds > maximumDeltaTime) realSeconds = maximumDeltaTime;
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        unscaledTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
