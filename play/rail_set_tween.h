// Drop-in of a placed rail: it falls from 2 units above into its place.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Kivuto {

class RailSetTween : public engine::Component {
public:
    void RailTween();
};

}  // namespace Velorin::Kivuto
