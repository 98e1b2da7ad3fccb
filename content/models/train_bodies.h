// The car bodies of the trains, by their livery's style and shape: cab, roof, windows,
// doors, skirts and what stands on the roof (pantograph, exhaust, trolley pole, chimney).
// A body is built facing +z between z = back and z = front, standing on the rails (y = 0).
//
//   buildCarBody(builder, livery, CarPart::LEAD, -1.3f, 1.3f, false);
#pragma once
#include "content/models/mesh_builder.h"
#include "content/models/train_livery.h"

namespace Velorin::Kivuto {

enum class CarPart {
    LEAD,    // the driver's end at the front
    MIDDLE,  // gangways at both ends
    REAR,    // built as a lead car; the caller turns it round
};

inline constexpr float kCarFloor = 0.36f;  // body underside above the rails
inline constexpr float kCarWidth = 1.1f;

// How far short of the front a bullet nose's own body ends when two halves (the opening
// nose) make its tip.
inline constexpr float kOpeningNoseCut = 0.55f;

void buildCarBody(MeshBuilder& b, const TrainLivery& l, CarPart part, float back, float front, bool opening);

}  // namespace Velorin::Kivuto
