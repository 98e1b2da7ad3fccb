// One coupler of a composed train, as stored in the user's files.
#pragma once
#include <cstdint>

#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct UserConnecter {
    // Connecter2D::ConnecterType: NONE 0, TARP 1, LEFTONLY 2, RIGHTONLY 3, LEFTRIGHT 4
    std::int32_t connecterType = 0;
    float localPosX = 0.0f;  // editor units behind the front coupler (0 for the front one)

    bool operator==(const UserConnecter&) const = default;

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j) { readFrom(j); }
    // False when j is not an object or a field has the wrong type.
    bool readFrom(const engine::Json& j);
};

}  // namespace Velorin::Kivuto
