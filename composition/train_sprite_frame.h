// How the car and coupler pictures sit on their pieces. The train atlas is drawn to this
// frame, so the pieces only name a picture: every car picture is centred on its car, every
// coupler picture on its coupler, and both have the rails at the same height.
#pragma once
#include <glm/glm.hpp>

namespace Velorin::Kivuto {

struct TrainSpriteFrame {
    static constexpr float kPixelsPerUnit = 80.0f;  // picture pixels per editor unit
    static constexpr float kRailY = -0.53f;         // the rail tops, where the wheels stand
    static constexpr float kBottom = -0.6f;         // the pictures' lower edge
    static constexpr float kTop = 1.65f;            // their upper edge (pantographs, chimneys)
    static constexpr float kCarWidth = 3.4f;  // room for the longest lead car (LEAD_R1 170)
    static constexpr float kCouplerWidth = 0.6f;

    static constexpr int pixels(float units) { return static_cast<int>(units * kPixelsPerUnit + 0.5f); }
    static constexpr int heightPixels() { return pixels(kTop - kBottom); }
    // The piece's origin within its picture (0,0 the picture's lower left).
    static constexpr glm::vec2 pivot() { return {0.5f, -kBottom / (kTop - kBottom)}; }
};

}  // namespace Velorin::Kivuto
