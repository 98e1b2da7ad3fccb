/*
 * Compares composed trains and moves them to and from JSON, leaving each car and coupler to its
 * own record type.
 */
#include "composition/user_train.h"

#include "composition/record_fields.h"

namespace Velorin::Kivuto {

bool UserTrain::Equals(const UserTrain* other) const {
    // Because of the empty check, a train without a serial does not even equal itself.
    return other != nullptr && !serial.empty() && serial == other->serial;
}

bool UserTrain::sameContent(const UserTrain& other) const {
    return serial == other.serial && userWagons == other.userWagons && userConnecters == other.userConnecters;
}

void UserTrain::toJson(engine::Json& j) const {
    engine::json::write(j, "serial", serial);
    engine::json::write(j, "userWagons", userWagons);
    engine::json::write(j, "userConnecters", userConnecters);
}

// 16 cars and 17 couplers pass the limits; a 17th car or an 18th coupler refuses the whole train.
// On failure this train keeps its old content.
bool UserTrain::readFrom(const engine::Json& j) {
    if (!j.is_object()) return false;
    // Counted before anything is read, so a train of millions of cars costs nothing.
    for (const auto& [key, limit] : {std::pair{"userWagons", kMaxWagons}, std::pair{"userConnecters", kMaxWagons + 1}})
        if (auto it = j.find(key); it != j.end() && it->is_array() && it->size() > limit) return false;
    UserTrain r;
    bool ok = records::readField(j, "serial", r.serial) && records::readRecordList(j, "userWagons", r.userWagons) &&
              records::readRecordList(j, "userConnecters", r.userConnecters);
    if (ok) *this = std::move(r);
    return ok;
}

}  // namespace Velorin::Kivuto
