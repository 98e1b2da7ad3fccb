// The toy colours shared by every model: saturated, friendly, a little lighter than pure so
// that lit faces stay bright under the play scene's sun.
#pragma once
#include <glm/glm.hpp>

namespace Velorin::Kivuto::palette {

// Turns channel values of 0 to 255 into the 0 to 1 floats of a colour, with alpha fixed at 1, so
// the constants built from it are opaque: rgb(255, 150, 40) becomes about (1.0, 0.588, 0.157,
// 1.0). Nothing is clamped, so a channel outside 0 to 255 would come out below 0 or above 1.
constexpr glm::vec4 rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

inline constexpr glm::vec4 kWhite = rgb(250, 250, 246);
inline constexpr glm::vec4 kCream = rgb(255, 240, 205);
inline constexpr glm::vec4 kRed = rgb(232, 62, 56);
inline constexpr glm::vec4 kOrange = rgb(255, 150, 40);
inline constexpr glm::vec4 kYellow = rgb(255, 214, 48);
inline constexpr glm::vec4 kLime = rgb(150, 214, 60);
inline constexpr glm::vec4 kGreen = rgb(60, 170, 80);
inline constexpr glm::vec4 kDarkGreen = rgb(36, 120, 62);
inline constexpr glm::vec4 kTeal = rgb(30, 170, 170);
inline constexpr glm::vec4 kSky = rgb(110, 190, 245);
inline constexpr glm::vec4 kBlue = rgb(40, 110, 220);
inline constexpr glm::vec4 kNavy = rgb(30, 50, 120);
inline constexpr glm::vec4 kPurple = rgb(140, 80, 200);
inline constexpr glm::vec4 kPink = rgb(255, 150, 190);
inline constexpr glm::vec4 kBrown = rgb(150, 95, 55);
inline constexpr glm::vec4 kDarkBrown = rgb(100, 62, 40);
inline constexpr glm::vec4 kTan = rgb(222, 190, 140);
inline constexpr glm::vec4 kGrey = rgb(160, 164, 170);
inline constexpr glm::vec4 kLightGrey = rgb(208, 212, 216);
inline constexpr glm::vec4 kDarkGrey = rgb(80, 84, 92);
// Not pure black: the channels come to about 0.16, 0.16 and 0.19, a slightly blue dark tone.
inline constexpr glm::vec4 kBlack = rgb(40, 42, 48);
inline constexpr glm::vec4 kGold = rgb(255, 196, 40);
inline constexpr glm::vec4 kSilver = rgb(200, 210, 222);
// Alpha is 1 here too, so glass is told apart by its tint and not by transparency.
inline constexpr glm::vec4 kGlass = rgb(120, 200, 240);
inline constexpr glm::vec4 kWindowDark = rgb(50, 80, 120);
inline constexpr glm::vec4 kWater = rgb(70, 160, 230);
inline constexpr glm::vec4 kGrass = rgb(88, 148, 70);
// Just 6, 6 and 2 steps above kGrass, a faint variation of the same green.
inline constexpr glm::vec4 kGrassLight = rgb(94, 154, 72);
inline constexpr glm::vec4 kBallast = rgb(176, 164, 150);
inline constexpr glm::vec4 kSleeper = rgb(132, 92, 64);
inline constexpr glm::vec4 kRail = rgb(190, 196, 206);
inline constexpr glm::vec4 kConcrete = rgb(214, 210, 200);
inline constexpr glm::vec4 kRoadGrey = rgb(96, 100, 108);
inline constexpr glm::vec4 kLampOff = rgb(90, 30, 30);

}  // namespace Velorin::Kivuto::palette
