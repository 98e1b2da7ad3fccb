// The kinds of the editor's pieces, shared by the pieces, their rules and the records:
// stored as their integer values in UserWagon::wagonType and UserConnecter::connecterType.
#pragma once
#include <cstdint>

namespace Velorin::Kivuto {

enum class WagonType : std::int32_t { LEAD = 0, MIDDLE = 1, REAR = 2 };

// LEFTONLY and RIGHTONLY come only from records; the coupling rule never gives them.
enum class ConnecterType : std::int32_t { NONE = 0, TARP = 1, LEFTONLY = 2, RIGHTONLY = 3, LEFTRIGHT = 4 };

// How a piece slides to its new place: overshoot and settle, ease out, or jump and wait.
enum class MoveType { BOUND = 0, SMOOTH = 1, IMMEDIATELY = 2 };

}  // namespace Velorin::Kivuto
