// What a rail keeps of the level crossing hung on it. The animated crossing of the play scene
// derives from it, so trains can close the barriers of the rail they are on.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class RailCrossing : public engine::Component {
public:
    virtual void BarClose() = 0;
    virtual void BarOpen() = 0;
};

}  // namespace Velorin::Kivuto
