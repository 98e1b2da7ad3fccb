// A placed free-standing scenery object (the frame its body hangs under).
#pragma once
#include <string>

#include "engine/core/component.h"

namespace Velorin::Kivuto {

class IndependentSight : public engine::Component {
public:
    std::string sightName;  // catalogue id
    void SightDelete();
};

}  // namespace Velorin::Kivuto
