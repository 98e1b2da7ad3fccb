// One car of a composed train, as stored in the user's files.
#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/json_record.h"

namespace Velorin::Kivuto {

struct UserWagon {
    std::string trainId;         // catalogue id, such as "Type12"
    std::int32_t wagonType = 0;  // Wagon2D::WagonType: LEAD 0, MIDDLE 1, REAR 2
    float localPosX = 0.0f;      // centre, editor units behind the front coupler (negative)
    bool isOpen = false;         // coupling end shown open (lead/rear cars of openable trains)

    bool operator==(const UserWagon&) const = default;

    void toJson(engine::Json& j) const;
    void fromJson(const engine::Json& j) { readFrom(j); }
    // False when j is not an object or a field has the wrong type.
    bool readFrom(const engine::Json& j);
};

}  // namespace Velorin::Kivuto
