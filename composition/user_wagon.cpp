/*
 * Saves a car's four fields under fixed JSON keys and reads them back by the same keys, all or
 * nothing.
 */
#include "composition/user_wagon.h"

#include "composition/record_fields.h"

namespace Velorin::Kivuto {

void UserWagon::toJson(engine::Json& j) const {
    engine::json::write(j, "trainId", trainId);
    engine::json::write(j, "wagonType", wagonType);
    engine::json::write(j, "localPosX", localPosX);
    engine::json::write(j, "isOpen", isOpen);
}

bool UserWagon::readFrom(const engine::Json& j) {
    if (!j.is_object()) return false;
    // Fields land in a scratch record first, so a failure halfway leaves this car as it was.
    UserWagon r;
    bool ok = records::readField(j, "trainId", r.trainId) && records::readField(j, "wagonType", r.wagonType) &&
              records::readField(j, "localPosX", r.localPosX) && records::readField(j, "isOpen", r.isOpen);
    if (ok) *this = std::move(r);
    return ok;
}

}  // namespace Velorin::Kivuto
