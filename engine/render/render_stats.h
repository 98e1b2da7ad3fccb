// What the last rendered frame cost.
#pragma once
#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int meshes = 0;       // mesh renderers drawn after culling
    int culled = 0;       // mesh renderers outside every camera
    int sprites = 0;
    int cameras = 0;
    // Shares of the screen that were smoothed and where shadows were looked up (0..1).
    float antialiasedShare = 0.0f;
    float shadowedShare = 0.0f;
};

}  // namespace engine
