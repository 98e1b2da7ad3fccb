#include "composition/user_train.h"

namespace Velorin::Kivuto {

bool UserTrain::Equals(const UserTrain* other) const {
    return other != nullptr && !serial.empty() && serial == other->serial;
}

bool UserTrain::sameContent(const UserTrain& other) const {
    return serial == other.serial && userWagons == other.userWagons && userConnecters == other.userConnecters;
}

}  // namespace Velorin::Kivuto
