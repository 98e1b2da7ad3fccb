/*
 * Writes one coupler to JSON and reads it back.
 */
#include "composition/user_connecter.h"

#include "composition/record_fields.h"

namespace Velorin::Kivuto {

void UserConnecter::toJson(engine::Json& j) const {
    engine::json::write(j, "connecterType", connecterType);
    engine::json::write(j, "localPosX", localPosX);
}

bool UserConnecter::readFrom(const engine::Json& j) {
    if (!j.is_object()) return false;
    // Filled separately and copied over only when both fields were read, so a failed read leaves
    // this record unchanged.
    UserConnecter r;
    bool ok = records::readField(j, "connecterType", r.connecterType) && records::readField(j, "localPosX", r.localPosX);
    if (ok) *this = r;
    return ok;
}

}  // namespace Velorin::Kivuto
