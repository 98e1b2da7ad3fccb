// The colours and the button size the interface pictures share, so the buttons of every
// scene look like one set.
//
//   namespace { using namespace art_palette; }   // in a picture file
//   UiPainter p(kButton); p.buttonFace(kGreen, kR);
#pragma once
#include "engine/render/rgba_image.h"

namespace Velorin::Kivuto::art_palette {

inline constexpr engine::Rgba8 kWhite{255, 255, 255, 255};
inline constexpr engine::Rgba8 kInk{50, 48, 70, 255};
inline constexpr engine::Rgba8 kGreen{70, 190, 90, 255};
inline constexpr engine::Rgba8 kRed{228, 72, 66, 255};
inline constexpr engine::Rgba8 kBlue{66, 150, 232, 255};
inline constexpr engine::Rgba8 kYellow{250, 200, 60, 255};
inline constexpr engine::Rgba8 kOrange{245, 150, 50, 255};
inline constexpr engine::Rgba8 kPurple{160, 110, 220, 255};

inline constexpr int kButton = 192;  // round button pictures, drawn at about twice their layout size
inline constexpr float kR = kButton * 0.47f;

}  // namespace Velorin::Kivuto::art_palette
